// Look-ups in the opcode table.
#include "commands/opcodes.h"

namespace zuzar {

const Opcode* find_opcode(std::string_view keyword) {
    int i = opcode_index(keyword);
    return i < 0 ? nullptr : &opcode_table[i];
}

const Opcode* opcode_of_token(int token) {
    for (const Opcode& op : opcode_table)
        if (op.token == token) return &op;
    return nullptr;
}

}  // namespace zuzar
