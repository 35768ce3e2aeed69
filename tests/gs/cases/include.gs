// #include compiles another file into the same machine.
#include "include_part.gsi"
func main()
{
    println(PART, " ", part(2));
}
