// Shifts by an amount computed at run time: the operator runs alone, on two
// values on the stack, not fused with a constant.
func main()
{
    println(-8 >> (0 + 1), " ", -8 >> (32 + 2), " ", 3 << (1 + 1), " ", -1 << (30 + 1));
}
