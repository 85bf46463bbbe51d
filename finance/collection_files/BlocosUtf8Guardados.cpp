#include "finance/collection_files/BlocosUtf8Guardados.h"

#include <algorithm>
#include <cstring>
#include <memory>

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

// The kept bytes made blocks again, block by block, straight into the piece handed on;
// the block before stays at the start of the next piece (already handed on) for the
// lines that repeat it.
class BlocosUtf8Guardados::Expansao {
public:
    explicit Expansao(const std::function<void(QByteArrayView)>& pedacos) : fPedacos(pedacos) { cabe(Pedaco); }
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
        if (fUsados > fEntregues)
            fPedacos(QByteArrayView(fSaida.get() + fEntregues, fUsados - fEntregues));
    }

private:
    // The lines of a block: each a line kept or a mark for the line of the block before.
    bool bloco(const char* p, const char* fim)
    {
        // Each mark gives at most one line of the block before.
        cabe(fUsados + (fim - p) + (fUsados - fInicioAnterior));
        char* const saida = fSaida.get();
        const qsizetype inicio = fUsados;
        fFins.clear();
        while (p < fim) {
            if (*p == ComoAntes) {
                const std::size_t k = fFins.size();
                if (k >= fFinsAnterior.size())
                    return false;
                const qsizetype de = fInicioAnterior + (k == 0 ? 0 : fFinsAnterior[k - 1]);
                const qsizetype ate = fInicioAnterior + fFinsAnterior[k];
                std::memcpy(saida + fUsados, saida + de, static_cast<std::size_t>(ate - de));
                fUsados += ate - de;
                ++p;
            } else {
                const char* q = fimDaLinha(p, fim);
                std::memcpy(saida + fUsados, p, static_cast<std::size_t>(q - p));
                fUsados += q - p;
                p = q;
            }
            fFins.push_back(fUsados - inicio);
        }
        fInicioAnterior = inicio;
        fFinsAnterior.swap(fFins);
        if (fUsados >= Pedaco) {
            fPedacos(QByteArrayView(saida + fEntregues, fUsados - fEntregues));
            // The block just made goes to the start, for the next one.
            std::memmove(saida, saida + inicio, static_cast<std::size_t>(fUsados - inicio));
            fUsados -= inicio;
            fEntregues = fUsados;
            fInicioAnterior = 0;
        }
        return true;
    }
    // Room for N bytes in all.
    void cabe(qsizetype n)
    {
        if (n <= fTamanho)
            return;
        const qsizetype tamanho = std::max(n, 2 * Pedaco);
        auto maior = std::make_unique_for_overwrite<char[]>(static_cast<std::size_t>(tamanho));
        if (fUsados > 0)
            std::memcpy(maior.get(), fSaida.get(), static_cast<std::size_t>(fUsados));
        fSaida = std::move(maior);
        fTamanho = tamanho;
    }

    const std::function<void(QByteArrayView)>& fPedacos;
    std::unique_ptr<char[]> fSaida;
    qsizetype fTamanho = 0, fUsados = 0;
    qsizetype fEntregues = 0;       // the bytes at the start already handed on
    qsizetype fInicioAnterior = 0;  // where the block before begins
    std::vector<qsizetype> fFins, fFinsAnterior;  // line ends of this block, of the one before
};

void BlocosUtf8Guardados::Recomeca()
{
    fUsados = 0;
    fAnterior.truncate(0);
    fFinsAnterior.clear();
    fBom = fNoArquivo == 0 || (fArquivo.resize(0) && fArquivo.seek(0));
    fNoArquivo = 0;
}

bool BlocosUtf8Guardados::Guarda(QByteArray& bloco)
{
    if (!fBom)
        return false;
    // At most the block and its end mark more.
    if (fGuardado.size() < fUsados + bloco.size() + 1)
        fGuardado.resize(std::max(fUsados + bloco.size() + 1, 2 * fGuardado.size()));
    char* saida = fGuardado.data() + fUsados;
    const char* const inicio = bloco.constData();
    const char* const fim = inicio + bloco.size();
    const char* const anterior = fAnterior.constData();
    fFins.clear();
    for (const char* p = inicio; p < fim;) {
        const char* q = fimDaLinha(p, fim);
        const std::size_t k = fFins.size();
        bool igual = false;
        if (k < fFinsAnterior.size()) {
            const qsizetype de = k == 0 ? 0 : fFinsAnterior[k - 1];
            igual = fFinsAnterior[k] - de == q - p
                    && std::memcmp(anterior + de, p, static_cast<std::size_t>(q - p)) == 0;
        }
        if (igual) {
            *saida++ = ComoAntes;
        } else {
            std::memcpy(saida, p, static_cast<std::size_t>(q - p));
            saida += q - p;
        }
        fFins.push_back(q - inicio);
        p = q;
    }
    *saida++ = FimDoBloco;
    fUsados = saida - fGuardado.constData();
    fAnterior.swap(bloco);
    bloco.truncate(0);  // keeps its room
    fFinsAnterior.swap(fFins);
    if (fUsados < fLimite)
        return true;
    fBom = (fArquivo.isOpen() || fArquivo.open()) && fArquivo.write(fGuardado.constData(), fUsados) == fUsados;
    fNoArquivo += fUsados;
    fUsados = 0;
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
    if (expansao.Blocos(QByteArrayView(fGuardado.constData(), fUsados)) != fUsados)
        return false;
    expansao.Termina();
    return true;
}

} // namespace torka::cobranca
