// strings: building strings by concatenation and comparing them.
// Pair: lua/strings.lua.
func main()
{
    equal = 0;
    total = 0;
    for (i = 0; i < 50000; i++) {
        a = "item" + (str)(i % 1000);
        b = "item" + (str)(i % 997);
        if (a == b) equal++;
        if (a != "item7") total += strlen(a);
    }
    line = "";
    for (i = 0; i < 50000; i++) {
        line = line + (str)(i % 10);
        if (strlen(line) >= 200) {
            if (line == "0123456789") equal++;
            total += strlen(line);
            line = "";
        }
    }
    println(equal, " ", total % 1000003, " ", line);
}
