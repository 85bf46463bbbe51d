#include "finance/treasury/ChequeTexto.h"

namespace torka::treasury {

namespace {

constexpr int LarguraNominal = 55;
constexpr int FimSegundaLinha = 110;

// One line's share of the words, from 1-based position `inicio` up to position
// `limite`. The line ends at the words' end, after one more position, with stars up
// to position `estrelas` and ")". `fechada` says whether it ended so, and `proxima`
// where the next line would go on.
struct Trecho {
    QString texto;
    bool fechada = false;
    int proxima = 0;
};

Trecho preenche(const QString& palavras, int inicio, int limite, int estrelas)
{
    Trecho t;
    int p = inicio;
    int faltas = 0;
    while (p <= limite && faltas < 2) {
        if (p <= palavras.size()) {
            t.texto += palavras.at(p - 1);
            faltas = 0;
            ++p;
        } else if (faltas == 0) {
            faltas = 1;
            ++p;
        } else {
            const int quantas = estrelas - p;
            if (quantas > 0) t.texto += QString(quantas, u'*');
            t.texto += u')';
            t.fechada = true;
            p = quantas > 0 ? estrelas + 2 : p + 1;
            faltas = 2;
        }
    }
    t.proxima = p;
    return t;
}

}  // namespace

ExtensoCheque PreencheExtensoCheque(const QString& palavras, const QString& valor,
                                    bool valorNoExtenso)
{
    const int n = valorNoExtenso ? int(valor.size()) : 0;
    const int limite1 = valorNoExtenso ? 52 - n : LarguraNominal;
    const int fim2 = FimSegundaLinha - n;

    ExtensoCheque e;
    const QString prefixo = valorNoExtenso ? u'(' + valor + QStringLiteral(")(") : QStringLiteral("(");
    const Trecho primeira = preenche(palavras, 1, limite1, limite1);
    e.linha1 = prefixo + primeira.texto;
    if (primeira.fechada) {
        const int quantas = fim2 - primeira.proxima + 1;
        e.linha2 = u'(' + QString(qMax(0, quantas), u'*') + u')';
    } else {
        const int estrelas2 = valorNoExtenso ? 107 - n : FimSegundaLinha;
        e.linha2 = preenche(palavras, limite1 + 1, FimSegundaLinha, estrelas2).texto;
    }
    return e;
}

QString NominalCheque(const QString& nominal)
{
    return nominal.size() >= LarguraNominal
               ? nominal
               : nominal + QString(LarguraNominal - nominal.size(), u'*');
}

QStringList LinhasVerso(const QString& texto)
{
    QStringList linhas{texto.left(20)};
    for (int inicio = 20; inicio < texto.size() && linhas.size() < 6; inicio += 60)
        linhas << texto.mid(inicio, 60);
    return linhas;
}

}  // namespace torka::treasury
