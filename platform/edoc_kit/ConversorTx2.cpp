#include "platform/edoc_kit/ConversorTx2.h"

#include <algorithm>
#include <unordered_map>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

namespace torka::edoc_kit {

namespace {

QString erroLinha(int linha, const QString& texto)
{
    return QStringLiteral("TX2, linha %1: %2").arg(linha).arg(texto);
}

// The first character of the text that XML 1.0 cannot carry (a control character other than
// tab, line feed and carriage return, a lone surrogate, U+FFFE or U+FFFF), or -1.
int caractereForaDoXml(const QString& texto)
{
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const char16_t c = texto[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < texto.size() && QChar::isLowSurrogate(texto[i + 1].unicode())) {
            ++i;
            continue;
        }
        if ((c < 0x20 && c != 0x9 && c != 0xA && c != 0xD) || QChar::isSurrogate(c) || c == 0xFFFE || c == 0xFFFF)
            return c;
    }
    return -1;
}

// Whether the path lies below the group: "grupo/...".
bool abaixoDe(const QString& caminho, const QString& grupo)
{
    return caminho.size() > grupo.size() && caminho[grupo.size()] == u'/' && caminho.startsWith(grupo);
}

// Whether the path begins with the variant's prefix. The paths of a choice share their long
// beginning and differ in the variant's element at its end: compared from the end, they part
// at once.
bool comecaPor(const QString& caminho, const QString& prefixo)
{
    if (caminho.size() < prefixo.size())
        return false;
    const QChar* c = caminho.constData();
    const QChar* p = prefixo.constData();
    for (qsizetype i = prefixo.size(); i-- > 0;)
        if (c[i] != p[i])
            return false;
    return true;
}

struct Contexto {
    QString base;
    xmlNode* no = nullptr;
    const Contexto* pai = nullptr;
    // The groups made or found in this block, by the converter's one text of their path; a
    // block has a few.
    std::vector<std::pair<const QString*, xmlNode*>> criados;
    xmlNode* criado(const QString* caminho) const
    {
        for (const auto& [c, no] : criados)
            if (c == caminho)
                return no;
        return nullptr;
    }
    QHash<QString, QString> variantes;       // choice path -> "<choice path>/<variant element>/"
};

class Conversor {
public:
    Conversor(const Leiaute& leiaute, DocumentoConvertido& saida) : l_(leiaute), out_(saida) {}

    void documento(const Tx2Bloco& bloco)
    {
        out_.doc.reset(xmlNewDoc(BAD_CAST "1.0"));
        xmlNode* raiz = xmlNewDocNode(out_.doc.get(), nullptr, BAD_CAST l_.raiz.toUtf8().constData(), nullptr);
        xmlDocSetRootElement(out_.doc.get(), raiz);
        ns_ = xmlNewNs(raiz, BAD_CAST l_.ns.toUtf8().constData(), nullptr);
        xmlSetNs(raiz, ns_);
        out_.linhas.reserve(static_cast<size_t>(std::max<qsizetype>(4096, 2 * campos(bloco))));
        out_.linhas.marca(raiz, bloco.linha);
        raiz->_private = ordemComoPonteiro(-1);
        Contexto ctx;
        ctx.base = l_.raiz;
        ctx.no = raiz;
        bloco_(bloco, ctx);
    }

private:
    static qsizetype campos(const Tx2Bloco& bloco)
    {
        qsizetype n = static_cast<qsizetype>(bloco.campos.size()) + 1;
        for (const Tx2Bloco& f : bloco.filhos)
            n += campos(f);
        return n;
    }

    void bloco_(const Tx2Bloco& bloco, Contexto& ctx)
    {
        escolheVariantes(bloco, ctx);
        for (const Tx2Campo& campo : bloco.campos) {
            // A kit's directive has no underscore in its name, hence no layout ID.
            if (campo.id.isEmpty() && DiretivaDoKit(campo.nome)) {
                out_.diretivas.insert(campo.nome, campo.valor);
                continue;
            }
            const DoId id = doId(campo);
            if (id.ignorado)
                continue;
            if (!id.candidatos)
                throw ErroKit(erroLinha(campo.linha, QStringLiteral("campo \"%1\" desconhecido no leiaute %2.")
                                                          .arg(campo.nome, l_.nome)));
            // A blank value is no value: an empty element is never what the schema wants
            // (an empty CNPJ before a foreign party's idEstrangeiro is refused).
            if (campo.valor.trimmed().isEmpty())
                continue;
            if (const int c = caractereForaDoXml(campo.valor); c >= 0)
                throw ErroKit(erroLinha(campo.linha,
                                        QStringLiteral("o campo \"%1\" tem um caractere que o XML não aceita (U+%2).")
                                            .arg(campo.nome, QString::number(c, 16).toUpper().rightJustified(4, u'0'))));
            auto [alvo, caminho] = resolve(*id.chave, *id.candidatos, ctx, campo);
            coloca(*alvo, *caminho, campo.valor, campo.linha, campo.nome);
        }
        for (const Tx2Bloco& filho : bloco.filhos) {
            const QString chave = filho.parte.isEmpty() ? filho.tipo : filho.parte.toUpper();
            const auto& mapa = filho.parte.isEmpty() ? l_.blocos : l_.partes;
            const auto grupo = mapa.constFind(chave);
            if (grupo == mapa.cend())
                throw ErroKit(erroLinha(filho.linha, QStringLiteral("bloco \"%1\" desconhecido no leiaute %2.")
                                                         .arg(filho.parte.isEmpty() ? filho.tipo : filho.parte, l_.nome)));
            if (*grupo == ctx.base) {
                // A block that only gathers fields of the element already open (nAver inside seg).
                bloco_(filho, ctx);
                continue;
            }
            Contexto* dono = const_cast<Contexto*>(sobre(*grupo, ctx));
            if (!dono)
                throw ErroKit(erroLinha(filho.linha, QStringLiteral("o bloco \"%1\" não cabe onde está.")
                                                         .arg(filho.parte.isEmpty() ? filho.tipo : filho.parte)));
            Contexto sub;
            sub.base = *grupo;
            sub.pai = &ctx;
            sub.no = caminhoAte(*dono, *grupo, filho.linha, true);
            bloco_(filho, sub);
        }
    }

    // Whether the path lies in the group of a block or part opened below base.
    bool dentroDeBloco(const QString& caminho, const QString& base) const
    {
        for (const auto* mapa : {&l_.blocos, &l_.partes})
            for (const QString& grupo : *mapa)
                if (abaixoDe(grupo, base) && abaixoDe(caminho, grupo))
                    return true;
        return false;
    }

    // The innermost block whose group holds the path.
    const Contexto* sobre(const QString& caminho, const Contexto& ctx) const
    {
        for (const Contexto* c = &ctx; c; c = c->pai)
            if (abaixoDe(caminho, c->base))
                return c;
        return nullptr;
    }

    void escolheVariantes(const Tx2Bloco& bloco, Contexto& ctx)
    {
        for (auto it = l_.variantes.cbegin(); it != l_.variantes.cend(); ++it) {
            if (!abaixoDe(it.key(), ctx.base))
                continue;
            for (const Leiaute::Variante& v : it.value()) {
                const Tx2Campo* seletor = bloco.campo(v.seletor);
                if (!seletor)
                    continue;
                const QString escolha = v.porValor.value(seletor->valor);
                if (escolha.isEmpty())
                    throw ErroKit(erroLinha(seletor->linha, QStringLiteral("\"%1\" não tem o valor %2 no leiaute %3.")
                                                                .arg(seletor->nome, seletor->valor, l_.nome)));
                ctx.variantes.insert(it.key(), it.key() + u'/' + escolha + u'/');
            }
        }
    }

    // What the layout says of a field's ID: dropped, or its paths (null when unknown) with the
    // layout's own text of the ID.
    struct DoId {
        bool ignorado = false;
        const QString* chave = nullptr;
        const QStringList* candidatos = nullptr;
    };

    static DoId procuraId(const Leiaute& l, const Tx2Campo& campo)
    {
        DoId id;
        id.ignorado = l.ignorados.contains(campo.id.isEmpty() ? campo.nome.toUpper() : campo.id);
        if (const auto it = l.caminhosPorId.constFind(campo.id); it != l.caminhosPorId.cend()) {
            id.chave = &it.key();
            id.candidatos = &*it;
        }
        return id;
    }

    // Worked out once a document for each ID text: the reader shares one text among the fields
    // of a name, and every text named here lives as long as the document converted.
    DoId doId(const Tx2Campo& campo)
    {
        if (campo.id.isEmpty())
            return procuraId(l_, campo);
        const auto [it, novoId] = ids_.try_emplace(campo.id.constData());
        if (novoId)
            it->second = procuraId(l_, campo);
        return it->second;
    }

    // The paths of an ID below a block's group; of a number two groups share, the one outside every
    // block's group is this block's own. Worked out once a document for each ID and group (found
    // by the layout's own texts, which live as long as it).
    const QStringList& candidatosEm(const QString& id, const QStringList& candidatos, const QString& base)
    {
        QStringList& aqui = candidatosPorGrupo_[{base.constData(), &id}];
        if (!aqui.isEmpty())
            return aqui;
        for (const QString& p : candidatos)
            if (abaixoDe(p, base))
                aqui.append(p);
        if (aqui.size() > 1) {
            QStringList proprios;
            for (const QString& p : std::as_const(aqui))
                if (!dentroDeBloco(p, base))
                    proprios.append(p);
            if (proprios.size() == 1)
                aqui = proprios;
        }
        if (aqui.isEmpty())
            aqui.append(QString());  // none here: remembered as one empty path
        return aqui;
    }

    std::pair<Contexto*, const QString*> resolve(const QString& id, const QStringList& candidatos, Contexto& ctx,
                                                 const Tx2Campo& campo)
    {
        for (Contexto* c = &ctx; c; c = const_cast<Contexto*>(c->pai)) {
            const QStringList& aqui = candidatosEm(id, candidatos, c->base);
            if (aqui.size() == 1 && aqui.front().isEmpty())
                continue;
            if (aqui.size() == 1)
                return {c, &aqui.front()};
            // A choice group: the variant its selector named in this block or an outer one.
            for (const Contexto* v = c; v; v = v->pai)
                for (auto it = v->variantes.cbegin(); it != v->variantes.cend(); ++it)
                    for (const QString& p : aqui)
                        if (comecaPor(p, it.value()))
                            return {c, &p};
            throw ErroKit(erroLinha(campo.linha, QStringLiteral("\"%1\" pertence a um grupo de escolha sem o campo "
                                                                "que o escolhe (CST, CSOSN).")
                                                     .arg(campo.nome)));
        }
        throw ErroKit(erroLinha(campo.linha, QStringLiteral("campo \"%1\" fora do bloco do seu grupo.").arg(campo.nome)));
    }

    static xmlNode* ultimoFilho(xmlNode* pai, const char* nome)
    {
        for (xmlNode* f = pai->last; f; f = f->prev)
            if (Nome(f, nome))
                return f;
        return nullptr;
    }

    // An element's schema position rides in its application pointer.
    static void* ordemComoPonteiro(int posicao) { return reinterpret_cast<void*>(static_cast<intptr_t>(posicao) + 2); }
    static int ordemDe(const xmlNode* no) { return static_cast<int>(reinterpret_cast<intptr_t>(no->_private)) - 2; }

    // Inserts a new element under parent in schema order.
    xmlNode* novo(xmlNode* pai, const QString& caminho, const QString& nome, int linha)
    {
        return novo(pai, nome.toUtf8().constData(), l_.ordem.value(caminho, INT_MAX), linha);
    }

    xmlNode* novo(xmlNode* pai, const char* nome, int posicao, int linha)
    {
        xmlNode* no = xmlNewDocNode(out_.doc.get(), ns_, BAD_CAST nome, nullptr);
        no->_private = ordemComoPonteiro(posicao);
        out_.linhas.marca(no, linha);
        xmlNode* antes = nullptr;
        for (xmlNode* f = pai->last; f; f = f->prev) {
            if (f->type == XML_ELEMENT_NODE && ordemDe(f) > posicao)
                antes = f;
            else if (f->type == XML_ELEMENT_NODE)
                break;
        }
        if (antes)
            xmlAddPrevSibling(antes, no);
        else
            xmlAddChild(pai, no);
        return no;
    }

    // A level of a group path: its path (the converter's one text of it), its element's name,
    // whether it repeats, its schema position.
    struct Nivel {
        const QString* caminho = nullptr;
        QByteArray nome;
        bool repete = false;
        int posicao = INT_MAX;
    };

    // The levels of a group path from the root, worked out once a document; the paths handed
    // here live as long as the document (the layout's, or the converter's own texts).
    const std::vector<Nivel>& niveisDe(const QString& caminho)
    {
        auto [it, novoCaminho] = niveis_.try_emplace(&caminho);
        if (novoCaminho) {
            for (qsizetype inicio = 0;;) {
                qsizetype fim = caminho.indexOf(u'/', inicio);
                const bool ultimo = fim < 0;
                if (ultimo)
                    fim = caminho.size();
                Nivel n;
                n.caminho = &*pais_.insert(caminho.left(fim)).first;
                n.nome = QStringView(caminho).mid(inicio, fim - inicio).toUtf8();
                n.repete = l_.repete.value(*n.caminho);
                n.posicao = l_.ordem.value(*n.caminho, INT_MAX);
                it->second.push_back(std::move(n));
                if (ultimo)
                    break;
                inicio = fim + 1;
            }
        }
        return it->second;
    }

    // The element of a group path below the block's own element, made as needed.
    xmlNode* caminhoAte(Contexto& ctx, const QString& caminho, int linha, bool grupoNovo)
    {
        const std::vector<Nivel>& niveis = niveisDe(caminho);
        if (!grupoNovo)
            if (xmlNode* feito = ctx.criado(niveis.back().caminho))
                return feito;  // made or found already in this block, as all the groups above it
        xmlNode* no = ctx.no;
        for (size_t i = 0; i < niveis.size(); ++i) {
            const Nivel& n = niveis[i];
            if (n.caminho->size() <= ctx.base.size())
                continue;  // the block's own group and those above it
            const bool ultimo = i + 1 == niveis.size();
            // A block opens a new occurrence of a repeated group; a single group is shared.
            if (ultimo && grupoNovo && n.repete) {
                no = novo(no, n.nome.constData(), n.posicao, linha);
                break;
            }
            if (xmlNode* feito = ctx.criado(n.caminho)) {
                no = feito;
                continue;
            }
            xmlNode* existente = nullptr;
            if (!n.repete)
                existente = Filho(no, n.nome.constData());
            else if (grupoNovo)
                existente = ultimoFilho(no, n.nome.constData());  // a block goes into the latest occurrence
            if (!existente)
                existente = novo(no, n.nome.constData(), n.posicao, linha);
            ctx.criados.emplace_back(n.caminho, existente);
            no = existente;
        }
        return no;
    }

    // What a field's path tells, worked out once a document: its group's path, its element or
    // attribute name, its schema position, whether it repeats.
    struct Folha {
        qsizetype barra = 0;
        const QString* pai = nullptr;  // the converter's one text of the group's path
        QByteArray nome;
        bool atributo = false, repete = false;
        int posicao = INT_MAX;
    };

    // The paths handed here live in candidatosPorGrupo_ as long as the document.
    const Folha& folhaDe(const QString& caminho)
    {
        auto [it, novoCaminho] = folhas_.try_emplace(&caminho);
        Folha& f = it->second;
        if (novoCaminho) {
            f.barra = caminho.lastIndexOf(u'/');
            f.pai = &*pais_.insert(caminho.left(f.barra)).first;
            const QString folha = caminho.mid(f.barra + 1);
            f.atributo = folha.startsWith(u'@');
            f.nome = (f.atributo ? folha.mid(1) : folha).toUtf8();
            f.repete = l_.repete.value(caminho);
            f.posicao = l_.ordem.value(caminho, INT_MAX);
        }
        return f;
    }

    void coloca(Contexto& ctx, const QString& caminho, const QString& valor, int linha, const QString& nome)
    {
        const Folha& f = folhaDe(caminho);
        xmlNode* pai = f.barra > ctx.base.size() ? caminhoAte(ctx, *f.pai, linha, false) : ctx.no;
        if (f.atributo) {
            if (xmlHasProp(pai, BAD_CAST f.nome.constData()))
                throw ErroKit(erroLinha(linha, QStringLiteral("campo \"%1\" repetido.").arg(nome)));
            xmlNewProp(pai, BAD_CAST f.nome.constData(), BAD_CAST valor.toUtf8().constData());
            return;
        }
        if (!f.repete && Filho(pai, f.nome.constData()))
            throw ErroKit(erroLinha(linha, QStringLiteral("campo \"%1\" repetido.").arg(nome)));
        xmlNode* no = novo(pai, f.nome.constData(), f.posicao, linha);
        const std::string& texto = utf8(valor);
        xmlAddChild(no, xmlNewDocTextLen(out_.doc.get(), BAD_CAST texto.data(), static_cast<int>(texto.size())));
    }

    // The value in UTF-8, in the converter's one buffer: ASCII as it is, anything else through Qt.
    const std::string& utf8(const QString& valor)
    {
        const QChar* c = valor.constData();
        const auto n = static_cast<size_t>(valor.size());
        texto_.resize(n);
        for (size_t i = 0; i < n; ++i) {
            if (c[i].unicode() >= 0x80) {
                const QByteArray bytes = valor.toUtf8();
                texto_.assign(bytes.constData(), static_cast<size_t>(bytes.size()));
                break;
            }
            texto_[i] = static_cast<char>(c[i].unicode());
        }
        return texto_;
    }

    const Leiaute& l_;
    DocumentoConvertido& out_;
    xmlNs* ns_ = nullptr;
    struct HashPar {
        size_t operator()(const std::pair<const QChar*, const QString*>& p) const
        {
            return std::hash<const void*>()(p.first) * 31 + std::hash<const void*>()(p.second);
        }
    };
    // group's text -> the layout's ID -> its paths there
    std::unordered_map<std::pair<const QChar*, const QString*>, QStringList, HashPar> candidatosPorGrupo_;
    std::unordered_map<const QString*, Folha> folhas_;  // by the path's place in candidatosPorGrupo_
    std::unordered_map<const QChar*, DoId> ids_;        // by the field's ID text
    std::unordered_set<QString> pais_;                  // the group paths met, one text each
    std::unordered_map<const QString*, std::vector<Nivel>> niveis_;  // by the path's text
    std::string texto_;                                 // a value in UTF-8
};

} // namespace

bool DiretivaDoKit(const QString& nome)
{
    static const QStringList nomes{QStringLiteral("EmailDestinatario"), QStringLiteral("EmailCCo"),
                                   QStringLiteral("EmailCC"), QStringLiteral("Assunto"), QStringLiteral("Texto"),
                                   QStringLiteral("AnexaPDF"), QStringLiteral("impressora")};
    for (const QString& n : nomes)
        if (n.size() == nome.size() && n.compare(nome, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

DocumentoConvertido ConverteDocumento(const Tx2Bloco& documento, const Leiaute& leiaute)
{
    DocumentoConvertido saida;
    Conversor(leiaute, saida).documento(documento);
    return saida;
}

} // namespace torka::edoc_kit
