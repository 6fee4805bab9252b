// Placeholder until the command-line host is written.
int main() { return 0; }
