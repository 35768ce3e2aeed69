// tree: binary trees built recursively as nested tables ({item} a leaf,
// {item, left, right} a node) and walked by reference, many small trees and
// a few deep ones. Pair: lua/tree.lua.
#def TREE_MINDEPTH 4
#def TREE_MAXDEPTH 12

func build(item, depth)
{
    if (depth == 0) return {item};
    return {item, build(2 * item - 1, depth - 1), build(2 * item, depth - 1)};
}

// The items of the tree r refers to, the left subtrees' added and the
// right ones' taken away.
func check(r)
{
    if (sizeof(*r) == 1) return (*r)[0];
    return (*r)[0] + check(&(*r)[1]) - check(&(*r)[2]);
}

func main()
{
    sum = 0;
    for (depth = TREE_MINDEPTH; depth <= TREE_MAXDEPTH; depth += 2) {
        trees = 4 << (TREE_MAXDEPTH - depth);
        for (i = 1; i <= trees; i++) {
            t = build(i, depth);
            u = build(-i, depth);
            sum = (sum + (check(&t) + check(&u)) % 1000003 + 1000003) % 1000003;
        }
    }
    println(sum);
}
