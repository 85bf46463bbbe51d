#include "finance/collection_files/BlocosUtf8Guardados.h"

#include <algorithm>
#include <cstring>

namespace torka::cobranca {

namespace {

// Bytes that UTF-8 never holds: a line repeated from the block before, and the end of
// a block.
constexpr char ComoAntes = '\xFF';
constexpr char FimDoBloco = '\xFE';
constexpr qsizetype Pedaco = 1 << 20;

// Where the line that begins at P ends (after its line feed, or at FIM).
const char* fimDaLinha(const char* p, const char* fim)
{
    const void* lf = std::memchr(p, '\n', static_cast<std::size_t>(fim - p));
    return lf ? static_cast<const char*>(lf) + 1 : fim;
}

} // namespace

// The kept bytes made blocks again, block by block, with the block before at hand.
class BlocosUtf8Guardados::Expansao {
public:
    explicit Expansao(const std::function<void(QByteArrayView)>& pedacos) : fPedacos(pedacos)
    {
        fSaida.reserve(Pedaco + Pedaco / 4);
    }
    // The whole blocks at the start of BYTES; gives how many bytes they took, or -1 when
    // they are not what Guarda kept.
    qsizetype Blocos(QByteArrayView bytes)
    {
        const char* const inicio = bytes.data();
        const char* const fim = inicio + bytes.size();
        const char* p = inicio;
        for (;;) {
            const void* f = std::memchr(p, FimDoBloco, static_cast<std::size_t>(fim - p));
            if (!f)
                return p - inicio;
            if (!bloco(p, static_cast<const char*>(f)))
                return -1;
            p = static_cast<const char*>(f) + 1;
        }
    }
    void Termina()
    {
        if (!fSaida.isEmpty())
            fPedacos(fSaida);
        fSaida.truncate(0);
    }

private:
    bool bloco(const char* p, const char* fim)
    {
        fAtual.Limpa();
        while (p < fim) {
            if (*p == ComoAntes) {
                const std::size_t k = fAtual.fins.size();
                if (k >= fAnterior.fins.size())
                    return false;
                const qsizetype de = k == 0 ? 0 : fAnterior.fins[k - 1];
                fAtual.bytes.append(fAnterior.bytes.constData() + de, fAnterior.fins[k] - de);
                ++p;
            } else {
                const char* q = fimDaLinha(p, fim);
                fAtual.bytes.append(p, q - p);
                p = q;
            }
            fAtual.fins.push_back(fAtual.bytes.size());
        }
        fSaida += fAtual.bytes;
        if (fSaida.size() >= Pedaco) {
            fPedacos(fSaida);
            fSaida.truncate(0);
        }
        std::swap(fAtual, fAnterior);
        return true;
    }

    const std::function<void(QByteArrayView)>& fPedacos;
    QByteArray fSaida;
    Bloco fAtual, fAnterior;
};

void BlocosUtf8Guardados::Recomeca()
{
    fGuardado.truncate(0);
    fAnterior.Limpa();
    fBom = fNoArquivo == 0 || (fArquivo.resize(0) && fArquivo.seek(0));
    fNoArquivo = 0;
}

bool BlocosUtf8Guardados::Guarda(QByteArrayView bloco)
{
    if (!fBom)
        return false;
    const char* const inicio = bloco.data();
    const char* const fim = inicio + bloco.size();
    std::size_t k = 0;
    for (const char* p = inicio; p < fim; ++k) {
        const char* q = fimDaLinha(p, fim);
        bool igual = false;
        if (k < fAnterior.fins.size()) {
            const qsizetype de = k == 0 ? 0 : fAnterior.fins[k - 1];
            igual = fAnterior.fins[k] - de == q - p
                    && std::memcmp(fAnterior.bytes.constData() + de, p, static_cast<std::size_t>(q - p)) == 0;
        }
        if (igual)
            fGuardado += ComoAntes;
        else
            fGuardado.append(p, q - p);
        p = q;
    }
    fGuardado += FimDoBloco;
    fAnterior.Limpa();
    fAnterior.bytes.append(inicio, bloco.size());
    for (const char* p = inicio; p < fim;) {
        p = fimDaLinha(p, fim);
        fAnterior.fins.push_back(p - inicio);
    }
    if (fGuardado.size() < fLimite)
        return true;
    fBom = (fArquivo.isOpen() || fArquivo.open()) && fArquivo.write(fGuardado) == fGuardado.size();
    fNoArquivo += fGuardado.size();
    fGuardado.truncate(0);  // keeps its room
    return fBom;
}

bool BlocosUtf8Guardados::Entrega(const std::function<void(QByteArrayView)>& pedacos)
{
    Expansao expansao(pedacos);
    if (fNoArquivo > 0) {
        if (!fArquivo.flush() || !fArquivo.seek(0))
            return false;
        // A piece read may end inside a block: that block waits for the next piece.
        QByteArray lido;
        qsizetype resto = 0;
        for (qint64 restam = fNoArquivo; restam > 0;) {
            const qint64 quer = std::min<qint64>(restam, Pedaco);
            lido.resize(resto + quer);
            const qint64 lidos = fArquivo.read(lido.data() + resto, quer);
            if (lidos <= 0)
                return false;
            restam -= lidos;
            lido.resize(resto + lidos);
            const qsizetype usados = expansao.Blocos(lido);
            if (usados < 0)
                return false;
            lido.remove(0, usados);
            resto = lido.size();
        }
        if (resto > 0)
            return false;
    }
    if (expansao.Blocos(fGuardado) != fGuardado.size())
        return false;
    expansao.Termina();
    return true;
}

} // namespace torka::cobranca
