// Opens the window of a refusal that lists many identities, as a period whose key column was damaged
// on import gives it: 92, 20,000 and 50,000 lines, each with its document's model, series, number
// and issuer. Prints the time from the refusal in hand to the window painted on the screen (built,
// laid out, shown and drawn), and the time to copy its whole text. Needs no server.
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <cstdio>

#include "common/ui/listed_message.h"

namespace {

vel::ItemList identities(int n) {
    vel::ItemList l;
    l.caption = QStringLiteral("REGISTRO, CÓDIGO, CAMPO E VALOR GRAVADO");
    l.items.reserve(std::size_t(n));
    for (int i = 1; i <= n; ++i)
        l.add(QStringLiteral("C100 CHV_NFE"),
              QStringLiteral(
                  "REGISTRO C100, MODELO 55, SÉRIE 1, NÚMERO %1, EMITENTE F%2 FORNECEDOR %2 LTDA, CAMPO "
                  "CHV_NFE, VALOR 3526113344455500018155001%3: O DÍGITO VERIFICADOR DA CHAVE DE ACESSO "
                  "NÃO CONFERE")
                  .arg(i)
                  .arg(i % 700)
                  .arg(i, 19, 10, QLatin1Char('0')));
    return l;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString message = QStringLiteral(
        "O SPED FISCAL NÃO FOI PREPARADO: HÁ %1 IDENTIFICAÇÕES QUE O VALIDADOR RECUSA (REGISTRO, CÓDIGO, "
        "CAMPO E "
        "VALOR GRAVADO). REGRA DE VALIDAÇÃO: DÍGITOS VERIFICADORES DO CNPJ E DO CPF; INSCRIÇÃO ESTADUAL PELA "
        "ROTINA "
        "DE CONFERÊNCIA DA SUA UF; CHAVE DE ACESSO DE 44 DÍGITOS COM O DÍGITO VERIFICADOR DO MÓDULO 11");
    std::printf("%-10s %12s %12s\n", "lines", "opened ms", "copied ms");
    for (const int n : {92, 20000, 50000}) {
        const vel::ItemList list = identities(n);
        QElapsedTimer t;
        t.start();
        vel::ListedMessage w(message.arg(n), list, QStringLiteral("ATENÇÃO"), vel::Icon::Exclamation);
        w.show();
        QApplication::processEvents();
        w.repaint();
        const qint64 opened = t.elapsed();
        t.restart();
        w.copyAll();
        const qint64 copied = t.elapsed();
        std::printf("%-10d %12lld %12lld\n", n, static_cast<long long>(opened),
                    static_cast<long long>(copied));
        w.close();
    }
    return 0;
}
