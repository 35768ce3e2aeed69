// A loop whose body, step and condition run as one, again and again: on
// the third pass its first statement meets a string, and the error names
// the operator and its line.
var total;

func main()
{
    v = {4, 5, "six", 7};
    s = 0;
    for (i = 0; i < 4; i++) {
        s = s + v[i]
            * 3;
        total = s;
    }
}
