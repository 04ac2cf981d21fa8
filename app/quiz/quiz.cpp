// Activities whose screens are not built yet return at once to their menu.
#include "app/activities.h"

namespace app {

void RunQuiz() {}

}  // namespace app
