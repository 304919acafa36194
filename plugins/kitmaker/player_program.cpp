#include "plugins/kitmaker/player_program.h"

extern "C" {
extern const char tessaly_player_program_start[];
extern const char tessaly_player_program_end[];
}

namespace tessaly {

QByteArrayView PlayerProgram()
{
    return {tessaly_player_program_start, tessaly_player_program_end};
}

} // namespace tessaly
