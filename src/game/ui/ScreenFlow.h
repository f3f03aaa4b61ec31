#pragma once
// What closing a result screen does: the level completes (on to the next one after a
// win) and the start screen opens. The result screen itself closes too, so it does not
// stay over the start screen.
namespace blob {
class Panel;
}

namespace screens {

void CloseResultScreen(blob::Panel* resultScreen);

}  // namespace screens
