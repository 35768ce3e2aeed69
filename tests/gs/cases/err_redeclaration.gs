// A global declared again with another type.
int a;
str a;
