#include "platform/edoc_kit/LoteNoLugar.h"

#include <cstring>

namespace torka::edoc_kit {

namespace {

bool branco(QChar c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

} // namespace

std::vector<TrechoXml> TrechosDoLote(QStringView texto)
{
    std::vector<TrechoXml> trechos;
    const qsizetype n = texto.size();
    qsizetype i = 0;
    while (true) {
        while (i < n && branco(texto[i]))
            ++i;
        if (i == n)
            return trechos;
        if (texto[i] != u'<' || i + 1 == n || texto[i + 1] == u'/' || texto[i + 1] == u'!' || texto[i + 1] == u'?')
            return {};
        const qsizetype inicio = i;
        int profundidade = 0;
        do {
            if (i >= n)
                return {};
            if (texto[i] != u'<') {  // the text between tags
                const qsizetype fimTexto = texto.indexOf(u'<', i);
                if (fimTexto < 0 || texto.mid(i, fimTexto - i).contains(u"&#"))
                    return {};
                i = fimTexto;
                continue;
            }
            if (i + 1 == n || texto[i + 1] == u'!' || texto[i + 1] == u'?')
                return {};
            const bool fecha = texto[i + 1] == u'/';
            QChar aspa;
            qsizetype j = i + 1;
            for (; j < n; ++j) {
                const QChar c = texto[j];
                if (!aspa.isNull()) {
                    if (c == aspa)
                        aspa = QChar();
                } else if (c == u'"' || c == u'\'') {
                    aspa = c;
                } else if (c == u'>') {
                    break;
                } else if (c == u'<' || c == u'\n' || c == u'\r') {
                    return {};
                }
            }
            if (j == n)
                return {};
            if (fecha)
                --profundidade;
            else if (texto[j - 1] != u'/')
                ++profundidade;
            if (profundidade < 0)
                return {};
            i = j + 1;
        } while (profundidade > 0);
        trechos.push_back({inicio, i});
    }
}

NotaDoLote NotaDoTrecho(QStringView lote, TrechoXml trecho, const QString& final)
{
    const QStringView peca = lote.mid(trecho.inicio, trecho.fim - trecho.inicio);
    NotaDoLote nota;
    nota.trecho = trecho;
    if (final.size() >= peca.size()) {
        qsizetype comum = 0;
        while (comum < peca.size() && final[comum] == peca[comum])
            ++comum;
        const qsizetype inserido = final.size() - peca.size();
        if (QStringView(final).mid(comum + inserido) == peca.mid(comum)) {
            nota.posicao = comum;
            nota.texto = final.mid(comum, inserido);
            return nota;
        }
    }
    nota.texto = final;
    return nota;
}

QString JuntaNotas(QString lote, const std::vector<NotaDoLote>& notas)
{
    bool noLugar = true;
    qsizetype tamanho = 0;
    for (const NotaDoLote& n : notas) {
        noLugar = noLugar && n.posicao >= 0;
        tamanho += (n.posicao >= 0 ? n.trecho.fim - n.trecho.inicio : 0) + n.texto.size();
    }
    if (!noLugar) {
        QString saida;
        saida.reserve(tamanho);
        for (const NotaDoLote& n : notas) {
            if (n.posicao < 0) {
                saida += n.texto;
                continue;
            }
            const QStringView peca = QStringView(lote).mid(n.trecho.inicio, n.trecho.fim - n.trecho.inicio);
            saida += peca.left(n.posicao);
            saida += n.texto;
            saida += peca.mid(n.posicao);
        }
        return saida;
    }
    // First the pieces side by side at the front (each moves left, over the blanks between
    // them), then the text grown and each piece moved right by what the pieces before it
    // and its own insertion add, from the last one back.
    QChar* dados = lote.data();
    std::vector<qsizetype> inicios;
    inicios.reserve(notas.size());
    qsizetype escrito = 0;
    for (const NotaDoLote& n : notas) {
        const qsizetype comprimento = n.trecho.fim - n.trecho.inicio;
        std::memmove(dados + escrito, dados + n.trecho.inicio, sizeof(QChar) * static_cast<size_t>(comprimento));
        inicios.push_back(escrito);
        escrito += comprimento;
    }
    lote.resize(tamanho);
    dados = lote.data();
    qsizetype fim = tamanho;
    for (size_t k = notas.size(); k-- > 0;) {
        const NotaDoLote& n = notas[k];
        const qsizetype comprimento = n.trecho.fim - n.trecho.inicio;
        const qsizetype depois = comprimento - n.posicao;
        fim -= depois;
        std::memmove(dados + fim, dados + inicios[k] + n.posicao, sizeof(QChar) * static_cast<size_t>(depois));
        fim -= n.texto.size();
        std::memcpy(dados + fim, n.texto.constData(), sizeof(QChar) * static_cast<size_t>(n.texto.size()));
        fim -= n.posicao;
        std::memmove(dados + fim, dados + inicios[k], sizeof(QChar) * static_cast<size_t>(n.posicao));
    }
    return lote;
}

} // namespace torka::edoc_kit
