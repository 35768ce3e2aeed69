// Helpers shared by the unit tests.
#pragma once
#include <string>
#include <vector>

// Answers every message box with the next queued answer (IDNO when the queue
// is empty) and records caption and text of each box.
struct TestBox {
    std::string caption;
    std::string text;
    unsigned type;
};
void TestBoxInstall();
void TestBoxAnswer(int answer);               // queue one answer
std::vector<TestBox> &TestBoxesShown();       // boxes shown so far
void TestBoxReset();

// Reads a whole file (a UTF-8 name) into a string; empty when it does not exist.
std::string TestReadFile(const std::string &name);
bool TestFileExists(const std::string &name);
