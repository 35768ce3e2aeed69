// Globals, declarations and directives.
#def N 5
#def NAME "gs"
#def F 1.5
#def NOTHING
#def N 7
#ifdef N #def HAVE_N 1
#ifndef N #def NO_N 1
#ifndef MISSING #ifdef N #def NESTED 1
var count;
int total;
str text;
tab list;
float ratio;
int total;

func bump() { count = count + 1; total += 2; }

func main()
{
    count = 0;
    bump(); bump();
    println(N, " ", NAME, " ", F, " ", NOTHING, " ", HAVE_N, " ", NESTED, " ", count, " ", total);
    println(gs_gid("NO_N"), " ", typeof(text), " ", typeof(list), " ", typeof(ratio), " ", ratio);
    text = "set";
    list = {1};
    println(text, list, typeof(var(gs_gid("count"))), var(gs_gid("count")));
    println(GSL_DEFAULT, " ", gs_gidname(gs_gid("total")));
}
#abort
this = only;
