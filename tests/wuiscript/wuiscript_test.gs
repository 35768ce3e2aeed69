// The script of the script-binding tests, compiled from resource 110.
func Loaded() { return "resource 110"; }

func PageOne()
{
    DlgClear();
    ItemNew(); ItemNew(); ItemNew(); ItemNew(); ItemNew();
}

func PageTwo()
{
    DlgClear();
    ItemNew();
    ItemSet(IIRECT, 0, 0, 100, 30);
    ItemNew();
    ItemNew();
    ItemSet(IITEXT, "last");
}
