// Runs save on the first argument, exiting 0 on success and otherwise 1.
bool save (const char* path);

int main (int argc, char** argv)
{
    return argc > 1 && save (argv[1]) ? 0 : 1;
}
