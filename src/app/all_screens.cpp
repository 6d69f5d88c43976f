#include "app/all_screens.h"

#include "books/book_screens.h"
#include "common/ui/screen_host.h"
#include "documents/document_screens.h"
#include "shell/shell_screens.h"
#include "shell/stand_in_screen.h"
#include "sped/blocks/block_profile.h"
#include "sped/consult/consultation_profile.h"
#include "sped/generator/generator_screens.h"
#include "system/system_screens.h"

namespace vel {

void registerAllScreens(ScreenHost& host) {
    registerStandInScreens(host);
    registerShellScreens(host);
    books::registerBookScreens(host);
    sped::registerGeneratorScreens(host);
    sped::blocks::registerBlockScreens(host);
    sped::consult::registerConsultScreens(host);
    registerSystemScreens(host);
    registerDocumentScreens(host);
}

}  // namespace vel
