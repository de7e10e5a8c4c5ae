#pragma once

#include <string>

namespace fw::emulator {

// A run that writes a Pacifist.ini other than the preview (names on DOSBox's
// drive D:, unpacked images) gives the preview's text back after the run. So
// that this happens also when Fenwarde is killed during the run, the run
// leaves a record first: the INI's path, the preview's text, what was
// written, and which Fenwarde and emulator run it. The records lie in
// `iniRecordFolder(unpackFolder)`, beside the unpacking folder.
std::string iniRecordFolder(const std::string& unpackFolder);

class IniRecord {
public:
    // Records, before `written` replaces the file at `iniPath`, that the file
    // is to get `preview` back. `folder` empty: nothing is recorded. False
    // when the record cannot be written (the run goes on without it).
    bool begin(const std::string& folder, const std::string& iniPath, const std::string& preview,
               const std::string& written);
    // The emulator's process, once it runs: while it runs the INI is its own.
    void setEmulator(long long pid);
    // The run's own after phase has dealt with the INI.
    void end();
    const std::string& file() const { return file_; }

private:
    bool save() const;

    std::string file_;
    std::string iniPath_, preview_, written_;
    std::string owner_, emulator_; // "pid starttime"
};

// At start-up: for each record whose Fenwarde and emulator have both ended,
// gives its Pacifist.ini the preview's text back when the file still holds
// what the run wrote (a file changed since is left as it is), and removes the
// record. Records of runs that go on are left alone. Returns one line for the
// user when an INI was given back; empty otherwise.
std::string restoreLeftOverInis(const std::string& folder);

} // namespace fw::emulator
