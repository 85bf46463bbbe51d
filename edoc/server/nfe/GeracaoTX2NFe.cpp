// The NF-e block: the steps of PassosTX2NFe over the tag queries, the header's checks, the
// e-mail lines and the stored copy of the block.
#include "edoc/server/TX2.h"
#include "edoc/server/nfe/ConsultasTX2NFe.h"
#include "edoc/server/nfe/TX2NFe.h"

#include "platform/db/Query.h"
#include "platform/values/Exceptions.h"

namespace torka::edoc {

namespace {

// 1 when the note has an item whose ICMS code is one of the list.
int existeCodigoIcms(double nota, const char* codigos)
{
    db::Query q;
    q.SQL().SetText(QStringLiteral("SELECT COUNT(*) FROM torka_nfe.item_nota_fiscal WHERE id_nota_fiscal = :id_nota "
                                   "AND tag_icms IN (%1)")
                        .arg(QString::fromLatin1(codigos)));
    q.ParamByName(QStringLiteral("id_nota")).SetAsFloat(nota);
    q.Open();
    return q.Fields(0).AsInteger() > 0 ? 1 : 0;
}

// What the block's queries are given.
struct ContextoTX2 {
    double nota;
    QString impressora;
    int cst900, monofasica;
};

// Opens a tag query with each parameter it names given its value.
void abrir(db::Query& q, const char* consulta, const ContextoTX2& c)
{
    q.SQL().SetText(SqlTagsNFe(consulta));
    auto& ps = q.Params();
    for (int i = 0; i < ps.Count(); ++i) {
        db::Param& p = ps[i];
        const QString n = p.Name().toLower();
        if (n == u"id_nota" || n == u"id_nota_fiscal")
            p.SetAsFloat(c.nota);
        else if (n == u"existecst900")
            p.SetAsInteger(c.cst900);
        else if (n == u"existecstmonofasica")
            p.SetAsInteger(c.monofasica);
        else if (n == u"impressora_edoc")
            c.impressora.isEmpty() ? p.SetValue(Variant()) : p.SetAsString(c.impressora);
    }
    q.Open();
}

// The checks of the header row before its fields are written.
void conferirCabecalho(const db::Query& q)
{
    const QString id = q.FieldByName(QStringLiteral("ID_A03")).AsString();
    if (id.mid(3).trimmed().isEmpty())
        throw Exception(QStringLiteral("Atenção! A Chave de acesso não foi gerada corretamente!"));
    validarSerieEmitentePF(q.FieldByName(QStringLiteral("SERIE_B07")).AsString(),
                           !q.FieldByName(QStringLiteral("CPF_C02A")).IsNull());
}

} // namespace

void gerarTX2NFe(double nota, QStringList& lote, const QString& impressora)
{
    const ContextoTX2 contexto{nota, impressora, existeCodigoIcms(nota, "'900'"), existeCodigoIcms(nota, "'002', '015', '053'")};
    QStringList linhas{QString::fromLatin1(PalavrasDe(TipoTX2::NFe, "documento").abertura)};
    for (const PassoTX2NFe& passo : PassosTX2NFe()) {
        db::Query q;
        abrir(q, passo.consulta, contexto);
        switch (passo.escrita) {
        case EscritaTX2::Campos:
            if (&passo == &PassosTX2NFe().front()) {
                if (q.Eof())
                    throw Exception(QStringLiteral("Atenção! A Chave de acesso não foi gerada corretamente!"));
                conferirCabecalho(q);
            }
            if (q.Eof())
                break;
            adicionarTagsTX2(linhas, q);
            break;
        case EscritaTX2::Parte:
            adicionarParteTX2(linhas, q, QString::fromLatin1(passo.grupo));
            break;
        case EscritaTX2::Fatura: {
            if (q.Eof())
                break;
            const PalavrasBloco& cobranca = PalavrasDe(TipoTX2::NFe, "cobranca");
            const auto bloco = [&](const db::Dataset& linha) {
                linhas << QString::fromLatin1(cobranca.abertura);
                adicionarTagsTX2(linhas, linha);
                linhas << QString::fromLatin1(cobranca.fechamento);
            };
            bloco(q);
            db::Query parcelas;
            abrir(parcelas, passo.grupo, contexto);
            for (; !parcelas.Eof(); parcelas.Next())
                bloco(parcelas);
            break;
        }
        case EscritaTX2::Itens: {
            const PalavrasBloco& item = PalavrasDe(TipoTX2::NFe, "item");
            for (; !q.Eof(); q.Next()) {
                linhas << QString::fromLatin1(item.abertura);
                adicionarTagsTX2(linhas, q);
                linhas << QString::fromLatin1(item.fechamento);
            }
            break;
        }
        }
    }
    adicionarEmailTX2(nota, linhas);
    linhas << QString::fromLatin1(PalavrasDe(TipoTX2::NFe, "documento").fechamento);
    try {
        db::Query u;
        u.SQL().SetText(QStringLiteral("UPDATE torka_nfe.nota_fiscal SET arquivo_tx2 = :tx2 WHERE id_nota_fiscal = :id_nota_fiscal"));
        u.ParamByName(QStringLiteral("tx2")).SetAsMemo(linhas.join(QLatin1Char('\n')));
        u.ParamByName(QStringLiteral("id_nota_fiscal")).SetAsFloat(nota);
        u.ExecSQL();
    } catch (const Exception&) {
        // The stored copy only serves reprinting; the batch goes out without it.
    }
    lote << linhas;
}

} // namespace torka::edoc
