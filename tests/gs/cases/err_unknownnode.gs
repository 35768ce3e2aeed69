// A statement at the top level of a program.
int a;
a = 1;
