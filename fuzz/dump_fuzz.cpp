// Fuzz target of zuzar-dump's decoder: any bytes as a download file, through verification,
// decoding and every renderer. Links zuzar_dump_lib.
#include <cstddef>
#include <cstdint>
#include <sstream>

#include "dump.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    zuzar::dump::DownloadFile file = zuzar::dump::read_download({data, size});
    std::vector<zuzar::dump::Decoded> records = zuzar::dump::decode_all(file);
    std::ostringstream out;
    zuzar::dump::render_text(out, "fuzz.LOD", file, records);
    zuzar::dump::render_json(out, "fuzz.LOD", file, records);
    zuzar::dump::render_svg(out, "fuzz.LOD", records);
    return 0;
}
