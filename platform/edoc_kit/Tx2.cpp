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

// The character's case folding, ASCII at once.
char16_t dobrado(char16_t c)
{
    if (c < 0x80)
        return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c;
    return QChar::toCaseFolded(c);
}

// "INCLUIRITEM" -> "ITEM"; the word without its prefix, upper case.
bool palavra(QStringView linha, QLatin1StringView prefixo, QString& tipo)
{
    // Most lines are fields: their first letter tells most of them from the word at once.
    if (linha.isEmpty() || dobrado(linha.front().unicode()) != dobrado(char16_t(prefixo.front().unicode())))
        return false;
    if (!linha.startsWith(prefixo, Qt::CaseInsensitive) || linha.contains(u'='))
        return false;
    tipo = linha.mid(prefixo.size()).toString().toUpper();
    return true;
}

} // namespace

const LeitorTx2::NomeLido& LeitorTx2::nomeLido(QStringView nome)
{
    const std::u16string_view chave(nome.utf16(), static_cast<std::size_t>(nome.size()));
    if (const auto it = nomes_.find(chave); it != nomes_.end())
        return it->second;
    NomeLido lido;
    lido.nome = nome.toString();
    // The ID is all after the first underscore: "nNF_B08" B08, the MDF-e's road group "placa_rodo_6" RODO_6.
    const qsizetype sublinhado = nome.indexOf(u'_');
    if (sublinhado > 0)
        lido.id = nome.mid(sublinhado + 1).toString().toUpper();
    // The key views the entry's own name, whose text stays where it is as the entry moves.
    const std::u16string_view propria(QStringView(lido.nome).utf16(), static_cast<std::size_t>(lido.nome.size()));
    return nomes_.emplace(propria, std::move(lido)).first->second;
}

void LeitorTx2::exigeProfundidade(int numero) const
{
    // No layout nests its blocks more than a few levels; a deeper batch is refused before it
    // grows (its blocks are also destroyed one level inside another).
    if (pilha_.size() >= kProfundidadeMaxima)
        throw ErroKit(linhaErro(numero, QStringLiteral("blocos aninhados além de %1 níveis.").arg(int(kProfundidadeMaxima))));
}

bool LeitorTx2::proximo(Tx2Bloco& documento)
{
    while (posicao_ <= texto_.size()) {
        // The text's lines as split at each line feed, numbered from 1.
        qsizetype fim = texto_.indexOf(u'\n', posicao_);
        if (fim < 0)
            fim = texto_.size();
        const QStringView linha = texto_.mid(posicao_, fim - posicao_).trimmed();
        posicao_ = fim + 1;
        const int numero = ++numero_;
        if (linha.isEmpty())
            continue;
        QString tipo;
        if (palavra(linha, QLatin1StringView("INCLUIR"), tipo)) {
            exigeProfundidade(numero);
            Tx2Bloco bloco;
            bloco.tipo = tipo;
            bloco.linha = numero;
            pilha_.push_back(std::move(bloco));
            continue;
        }
        if (palavra(linha, QLatin1StringView("SALVAR"), tipo)) {
            if (pilha_.empty() || pilha_.back().tipo != tipo || !pilha_.back().parte.isEmpty())
                throw ErroKit(linhaErro(numero, QStringLiteral("\"%1\" não fecha o bloco aberto.").arg(linha)));
            Tx2Bloco bloco = std::move(pilha_.back());
            pilha_.pop_back();
            if (pilha_.empty()) {
                documento = std::move(bloco);
                lote.ignorarModo.push_back(false);
                return true;
            }
            pilha_.back().filhos.push_back(std::move(bloco));
            continue;
        }
        const qsizetype igual = linha.indexOf(u'=');
        if (igual <= 0)
            throw ErroKit(linhaErro(numero, QStringLiteral("\"%1\" não é um campo nem um bloco.").arg(linha)));
        const QStringView nome = linha.left(igual).trimmed();
        const QStringView valor = linha.mid(igual + 1).trimmed();
        // (A name of another length is neither word: no letter of these folds to or from more
        // than one UTF-16 unit.)
        if (nome.size() == 12 && nome.compare(QLatin1StringView("INCLUIRPARTE"), Qt::CaseInsensitive) == 0) {
            if (pilha_.empty())
                throw ErroKit(linhaErro(numero, QStringLiteral("parte \"%1\" fora de um documento.").arg(valor)));
            exigeProfundidade(numero);
            Tx2Bloco bloco;
            bloco.tipo = QStringLiteral("PARTE");
            bloco.parte = valor.toString();
            bloco.linha = numero;
            pilha_.push_back(std::move(bloco));
            continue;
        }
        if (nome.size() == 11 && nome.compare(QLatin1StringView("SALVARPARTE"), Qt::CaseInsensitive) == 0) {
            // Only a part closes here, never the document that holds it.
            if (pilha_.size() < 2 || pilha_.back().tipo != u"PARTE"
                || pilha_.back().parte.compare(valor, Qt::CaseInsensitive) != 0)
                throw ErroKit(linhaErro(numero, QStringLiteral("\"%1\" não fecha a parte aberta.").arg(linha)));
            Tx2Bloco bloco = std::move(pilha_.back());
            pilha_.pop_back();
            pilha_.back().filhos.push_back(std::move(bloco));
            continue;
        }
        if (pilha_.empty()) {
            if (nome.compare(QLatin1StringView("Formato"), Qt::CaseInsensitive) == 0
                && valor.compare(QLatin1StringView("tx2"), Qt::CaseInsensitive) == 0) {
                lote.formatoTx2 = true;
            } else if (nome.compare(QLatin1StringView("NumLote"), Qt::CaseInsensitive) == 0) {
                lote.numLote = valor.toString();
            } else if (nome.compare(QLatin1StringView("ignorarmodo"), Qt::CaseInsensitive) == 0 && !lote.ignorarModo.empty()) {
                lote.ignorarModo.back() = valor.compare(QLatin1StringView("true"), Qt::CaseInsensitive) == 0;
            } else {
                throw ErroKit(linhaErro(numero, QStringLiteral("campo \"%1\" fora de um documento.").arg(nome)));
            }
            continue;
        }
        const NomeLido& lido = nomeLido(nome);
        Tx2Campo campo;
        campo.nome = lido.nome;
        campo.id = lido.id;
        campo.valor = valor.toString();
        campo.linha = numero;
        pilha_.back().campos.push_back(std::move(campo));
    }
    if (!pilha_.empty()) {
        const Tx2Bloco& aberto = pilha_.back();
        throw ErroKit(linhaErro(aberto.linha, QStringLiteral("o bloco \"%1\" aberto aqui não foi fechado.")
                                                  .arg(aberto.parte.isEmpty() ? QStringLiteral("INCLUIR") + aberto.tipo
                                                                              : aberto.parte)));
    }
    return false;
}

Tx2Lote LeTx2(const QString& texto)
{
    LeitorTx2 leitor(texto);
    for (Tx2Bloco documento; leitor.proximo(documento);)
        leitor.lote.documentos.push_back(std::move(documento));
    return std::move(leitor.lote);
}

} // namespace torka::edoc_kit
