// A loadable library that is not the media module: it lacks the entry point
// the programs look for.
extern "C" int torvane_not_the_media_backend()
{
    return 0;
}
