// Looking up globals and functions by name and id.
int known;
func f() { }
func main()
{
    g = gs_gid("known");
    println(g >= 0, " ", gs_gidname(g), " ", gs_gid("unknown"), " ", gs_gid(""), " ", gs_gid(str(0)));
    h = gs_fid("f");
    println(h >= 0, " ", gs_fidname(h), " ", gs_fid("nothing"), " ", gs_fid(""), " ", gs_fidname(gs_fid("print")));
    println(strnull(gs_gidname(-1)), strnull(gs_fidname(-1)), strnull(gs_gidname(99999)), strnull(gs_fidname(99999)));
    println(gs_fid("error"), gs_fid("print"), gs_fid("println"), " ", gs_fid("gs_srand"));
}
