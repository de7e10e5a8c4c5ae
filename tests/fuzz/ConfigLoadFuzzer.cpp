// Loads arbitrary bytes as a configuration file into a newly started form.
// Either the load is refused and the form is exactly as it was, with one
// message that names the file and a line (or says that it is no
// configuration file); or it succeeds, every text is UTF-8, and then the
// preview is a full composition, and a single record saved from the form
// loads into another new form with the same 50 values.

#include "ConfigTestSupport.h"
#include "Fakes.h"
#include "StartedForm.h"

#include "config/ConfigReader.h"
#include "config/ConfigWriter.h"
#include "platform/TextEncoding.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

void check(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "configuration load fuzzer: %s\n", what);
    std::abort();
}

std::size_t recordCount(fw::settings::LaunchSettings& s, const std::string& text) {
    const fw::config::ConfigRecord record(s);
    fw::config::ConfigReader reader(record, text);
    fw::config::ConfigValues values;
    while (reader.next(values) == fw::config::ConfigReader::Step::Record) {
    }
    return reader.recordsRead();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace fw;
    const std::string text(reinterpret_cast<const char*>(data), size);

    test::FakeWorld world;
    auto form = test::startedForm(world.services());
    auto& s = form->settings();
    world.files.files["/fuzz/input.fwc"] = text;
    const auto before = test::formState(s);

    if (!form->config().loadFile("/fuzz/input.fwc")) {
        check(test::formState(s) == before, "a refused load changed the form");
        check(world.messageBox.shown.size() == 1, "a refused load did not show one message");
        const std::string& message = world.messageBox.shown[0];
        check(message.find("\"/fuzz/input.fwc\": line ") != std::string::npos ||
                  message.find("\"/fuzz/input.fwc\": it is not a Fenwarde configuration file") !=
                      std::string::npos,
              "the message does not name the file and the line, or say it is no configuration file");
        return 0;
    }

    check(world.messageBox.shown.empty(), "a load that succeeded showed a message");
    check(s.txtLoad.text() == "input.fwc", "txtLoad does not show the file's name");
    const auto preview = s.lstINI.items();
    form->fullComposition();
    check(s.lstINI.items() == preview, "the preview is not a full composition");

    // Within one record the rules leave values that reload unchanged. Across
    // records they need not (a later record may assign a path that an earlier
    // one's drive rule emptied), so only single records are compared.
    if (recordCount(s, text) != 1) return 0;
    const config::ConfigRecord record(s);
    for (std::size_t i = 0; i < config::kFieldCount; ++i)
        if (record.field(i).kind == config::FieldKind::Text)
            check(platform::isValidUtf8(record.text(i).text()), "a loaded text is not UTF-8");
    check(!config::unwritableField(record), "a loaded text cannot be saved");
    const std::string saved = config::writeRecord(record);

    test::FakeWorld again;
    auto other = test::startedForm(again.services());
    again.files.files["/fuzz/saved.fwc"] = saved;
    check(other->config().loadFile("/fuzz/saved.fwc"), "a saved record does not load");
    check(test::fieldValues(other->settings()) == test::fieldValues(s), "a saved record loads other values");
    return 0;
}
