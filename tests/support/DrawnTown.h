#pragma once
// The small town drawn for the C routing tests and the C interface's fuzz target.
//
// Cells of 40 m east and 60 m north at longitude 0, latitude 0, so that a route point in the
// middle of an edge lies farther than 50 m from every other edge. Hauptstrasse A-B is a
// residential street (31011050) like the ring A-D-E-C; B-C is a one-way main street (31011040)
// towards B. From the middle of A-B to the middle of C-E the direct way runs B-C (300 m) against
// the one-way; the detour runs A-D-E (580 m). X-Y is a road of its own.
#include "support/RoadMapBuilder.h"

namespace velmo::testsupport {

inline RoadMapBuilder drawnTown() {
    RoadMapBuilder b(R"(
A---B-<-C      X---Y
|       |
D-------E
)");
    b.anchor(0x80000000u, 0x80000000u).cellSize(40.0, 60.0);
    b.road("A-B", "tc=31011050;street=Hauptstrasse");
    b.road("C-B", "tc=31011040;street=Marktstrasse;oneway");
    b.road("A-D-E-C", "tc=31011050;street=Ringweg");
    b.road("X-Y", "tc=31011050;street=Feldweg");
    return b;
}

}  // namespace velmo::testsupport
