// The setup's natives and the toolkit's: fine for the setup, line 6 is
// unknown to the launcher.
func main()
{
    DlgOpen("Vexmoor", WS_POPUP | WS_CLIPCHILDREN, -1, -1, 400, 400);
    ok = AppCopyFiles();
    ItemNew();
    ItemSet(IITYPE, IITYPE_BUTTON);
    AppLaunch("vexrun.exe");
}
