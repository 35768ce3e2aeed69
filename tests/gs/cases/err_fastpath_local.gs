// Division by an int local that holds zero, right of an int.
func main()
{
    z = 2;
    while (z >= 0) {
        println(12 / z, " ", z / 1);
        z--;
    }
}
