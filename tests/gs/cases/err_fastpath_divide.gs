// Division by a zero held in a variable, inside a called function.
func ratio(a, b)
{
    return a / b;
}

func main()
{
    z = 4;
    while (z >= 0) {
        println(ratio(12, z));
        z = z - 2;
    }
}
