// Look-ups in the opcode table.
#include "commands/opcodes.h"

namespace zuzar {

const Opcode* opcode_of_token(int token) {
    for (const Opcode& op : opcode_table)
        if (op.token == token) return &op;
    return nullptr;
}

}  // namespace zuzar
