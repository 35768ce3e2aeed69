// -l on a file that does not exist: a message on standard error, no listing.
