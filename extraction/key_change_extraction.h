#pragma once

// Reads the first 873 lines of "test.txt" in the current directory, records
// the value (characters 14-18) of every line whose key (characters 2-5)
// differs from the key before it, and writes all recorded values but the
// last to "out.txt", one per line, each ended by CR LF.
//
// Raises EInOutError when a file operation fails. "test.txt" is read and
// closed before "out.txt" is created, so a failure while reading leaves
// "out.txt" as it was.
void ExtractKeyChanges();
