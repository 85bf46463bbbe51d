#include "platform/edoc_kit/Tx2.h"

namespace torka::edoc_kit {

const Tx2Campo* Tx2Bloco::campo(const QString& id) const
{
    for (const Tx2Campo& c : campos)
        if (c.id == id)
            return &c;
    return nullptr;
}

namespace {

QString linhaErro(int linha, const QString& texto)
{
    return QStringLiteral("TX2, linha %1: %2").arg(linha).arg(texto);
}

// "INCLUIRITEM" -> "ITEM"; the word without its prefix, upper case.
bool palavra(const QString& linha, QLatin1StringView prefixo, QString& tipo)
{
    if (!linha.startsWith(prefixo, Qt::CaseInsensitive) || linha.contains(u'='))
        return false;
    tipo = linha.mid(prefixo.size()).toUpper();
    return true;
}

} // namespace

Tx2Lote LeTx2(const QString& texto)
{
    Tx2Lote lote;
    std::vector<Tx2Bloco> pilha;
    const QStringList linhas = texto.split(u'\n');
    for (int i = 0; i < linhas.size(); ++i) {
        const int numero = i + 1;
        const QString linha = linhas[i].trimmed();
        if (linha.isEmpty())
            continue;
        QString tipo;
        if (palavra(linha, QLatin1StringView("INCLUIR"), tipo)) {
            Tx2Bloco bloco;
            bloco.tipo = tipo;
            bloco.linha = numero;
            pilha.push_back(std::move(bloco));
            continue;
        }
        if (palavra(linha, QLatin1StringView("SALVAR"), tipo)) {
            if (pilha.empty() || pilha.back().tipo != tipo || !pilha.back().parte.isEmpty())
                throw ErroKit(linhaErro(numero, QStringLiteral("\"%1\" não fecha o bloco aberto.").arg(linha)));
            Tx2Bloco bloco = std::move(pilha.back());
            pilha.pop_back();
            if (pilha.empty()) {
                lote.documentos.push_back(std::move(bloco));
                lote.ignorarModo.push_back(false);
            } else {
                pilha.back().filhos.push_back(std::move(bloco));
            }
            continue;
        }
        const qsizetype igual = linha.indexOf(u'=');
        if (igual <= 0)
            throw ErroKit(linhaErro(numero, QStringLiteral("\"%1\" não é um campo nem um bloco.").arg(linha)));
        const QString nome = linha.left(igual).trimmed();
        const QString valor = linha.mid(igual + 1).trimmed();
        if (nome.compare(QLatin1StringView("INCLUIRPARTE"), Qt::CaseInsensitive) == 0) {
            if (pilha.empty())
                throw ErroKit(linhaErro(numero, QStringLiteral("parte \"%1\" fora de um documento.").arg(valor)));
            Tx2Bloco bloco;
            bloco.tipo = QStringLiteral("PARTE");
            bloco.parte = valor;
            bloco.linha = numero;
            pilha.push_back(std::move(bloco));
            continue;
        }
        if (nome.compare(QLatin1StringView("SALVARPARTE"), Qt::CaseInsensitive) == 0) {
            if (pilha.empty() || pilha.back().parte.compare(valor, Qt::CaseInsensitive) != 0)
                throw ErroKit(linhaErro(numero, QStringLiteral("\"%1\" não fecha a parte aberta.").arg(linha)));
            Tx2Bloco bloco = std::move(pilha.back());
            pilha.pop_back();
            pilha.back().filhos.push_back(std::move(bloco));
            continue;
        }
        if (pilha.empty()) {
            if (nome.compare(QLatin1StringView("Formato"), Qt::CaseInsensitive) == 0
                && valor.compare(QLatin1StringView("tx2"), Qt::CaseInsensitive) == 0) {
                lote.formatoTx2 = true;
            } else if (nome.compare(QLatin1StringView("NumLote"), Qt::CaseInsensitive) == 0) {
                lote.numLote = valor;
            } else if (nome.compare(QLatin1StringView("ignorarmodo"), Qt::CaseInsensitive) == 0 && !lote.documentos.empty()) {
                lote.ignorarModo.back() = valor.compare(QLatin1StringView("true"), Qt::CaseInsensitive) == 0;
            } else {
                throw ErroKit(linhaErro(numero, QStringLiteral("campo \"%1\" fora de um documento.").arg(nome)));
            }
            continue;
        }
        Tx2Campo campo;
        campo.nome = nome;
        campo.valor = valor;
        campo.linha = numero;
        // The ID is all after the first underscore: "nNF_B08" B08, the MDF-e's road group "placa_rodo_6" RODO_6.
        const qsizetype sublinhado = nome.indexOf(u'_');
        if (sublinhado > 0)
            campo.id = nome.mid(sublinhado + 1).toUpper();
        pilha.back().campos.push_back(std::move(campo));
    }
    if (!pilha.empty()) {
        const Tx2Bloco& aberto = pilha.back();
        throw ErroKit(linhaErro(aberto.linha, QStringLiteral("o bloco \"%1\" aberto aqui não foi fechado.")
                                                  .arg(aberto.parte.isEmpty() ? QStringLiteral("INCLUIR") + aberto.tipo
                                                                              : aberto.parte)));
    }
    return lote;
}

} // namespace torka::edoc_kit
