PROVIDE (myopen = open);
