// A program without main: "main();" calls an undeclared function.
int x;
