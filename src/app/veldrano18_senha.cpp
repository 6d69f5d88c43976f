// Turns a password read from the standard input into the form a file of the installation keeps:
//   veldrano18-senha config   the stored form of a configuration file's "Senha" line
//   veldrano18-senha hash     the salted hash of a login password (SISINI_ACESSO.ACESSO)
// The password is read from the standard input so that it never shows in a process list.
#include <QString>
#include <QTextStream>
#include <cstdio>
#include <cstring>
#include <string>

#include "common/password.h"

int main(int argc, char** argv) {
    if (argc != 2 || (std::strcmp(argv[1], "config") != 0 && std::strcmp(argv[1], "hash") != 0)) {
        std::fprintf(stderr, "usage: %s config|hash < password\n", argv[0]);
        return 2;
    }
    QTextStream in(stdin);
    const QString password = in.readLine();
    const QString out = std::strcmp(argv[1], "config") == 0 ? vel::CODIFICAR_SENHA(password)
                                                            : vel::hashLoginPassword(password);
    std::printf("%s\n", qPrintable(out));
    return 0;
}
