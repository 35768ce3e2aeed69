// Values at their size limits: the largest table and string, a cast's
// width of three digits, a float at 2^31 cast to int (pinned to the
// largest int).
func main()
{
    t = tab(65535);
    s = str(65535);
    println(sizeof(t), " ", typeof(t[65534]), " ", sizeof(s));
    w = (str "%100d")5;
    println(sizeof(w), " ", strlen(w), " ", strsub(w, 97));
    println((int)2147483648.0, " ", (int)-2147483648.0);
}
