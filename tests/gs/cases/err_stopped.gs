// stop ends the run with STOPPED and no report.
func main()
{
    println("before");
    stop;
    println("after");
}
