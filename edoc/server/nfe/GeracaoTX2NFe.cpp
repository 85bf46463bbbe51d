// The NF-e block: the steps of PassosTX2NFe over the tag queries, the header's checks, the
// e-mail lines and the stored copy of the block.
#include "edoc/server/TX2.h"
#include "edoc/server/nfe/ConsultasTX2NFe.h"
#include "edoc/server/nfe/TX2NFe.h"

#include "platform/db/Query.h"
#include "platform/values/Exceptions.h"

#include <QDate>
#include <QSet>

#include <cstring>
#include <vector>

namespace torka::edoc {

namespace {

// 1 when the note has an item whose ICMS code is one of the list.
int existeCodigoIcms(double nota, const char* codigos)
{
    // The code list is pasted into the IN clause as SQL text, so the caller must pass constant,
    // already quoted literals, such as "'002', '015', '053'". The note id goes in as a parameter.
    // COUNT(*) without grouping returns one row even for a note with no items, so the field is
    // read without an Eof test.
    db::Query q;
    q.SQL().SetText(QStringLiteral("SELECT COUNT(*) FROM torka_nfe.item_nota_fiscal WHERE id_nota_fiscal = :id_nota "
                                   "AND tag_icms IN (%1)")
                        .arg(QString::fromLatin1(codigos)));
    q.ParamByName(QStringLiteral("id_nota")).SetAsFloat(nota);
    q.Open();
    return q.Fields(0).AsInteger() > 0 ? 1 : 0;
}

// NAO_ENVIAR_TRANSP_OP_INTERMUN of the note's company's sales parameters; 0 without a row.
int naoEnviaTransporte(double nota)
{
    db::Query q;
    // MAX without grouping yields one row even when the join finds nothing, and NVL turns its Null
    // into 0. With several parameter rows for the company, the largest value wins.
    q.SQL().SetText(QStringLiteral("SELECT NVL(MAX(p.nao_enviar_transp_op_intermun), 0) FROM torka_nfe.nota_fiscal n "
                                   "JOIN torka_ven.parametros p ON p.codigo_empresa = n.codigo_empresa "
                                   "WHERE n.id_nota_fiscal = :id_nota"));
    q.ParamByName(QStringLiteral("id_nota")).SetAsFloat(nota);
    q.Open();
    return q.Eof() || q.Fields(0).IsNull() ? 0 : q.Fields(0).AsInteger();
}

// What the block's queries are given.
struct ContextoTX2 {
    // gerarTX2NFe fills the first five fields by position (nota, impressora, cst900, monofasica,
    // naoEnviaTransp), so a field inserted or moved among them would silently shift the values.
    double nota;
    QString impressora;
    int cst900, monofasica;
    int naoEnviaTransp = 0;
    // Stays 0 until the items step sets it, and afterwards keeps the last item's id.
    double item = 0;                        // the item of the item's groups
    // Set from the header's written lines, may be put back to "0" by escreverPagamentos, and is
    // bound to the enviou_b25c parameter. What a query sees therefore depends on when its step
    // runs.
    QString intermediador = QStringLiteral("0");  // the written indIntermed_B25c, "1" or "0"
    QString hashCSRT;                       // hashCSRT_ZD09, empty when not sent
};

} // namespace

// Both joins are inner, so a note without a matching category gives an empty text, which abrir
// binds as Null.
QString perfilCategoriaNota(double idNota)
{
    db::Query q;
    q.SQL().SetText(QStringLiteral("SELECT C.IDENTIFICACAO_PERFIL FROM TORKA_NFE.NOTA_FISCAL N "
                                   "JOIN TORKA_VEN.CATEGORIA_PEDIDO C ON C.SEQUENCIAL_CATEGORIA_PEDIDO = N.CATEGORIA "
                                   "WHERE N.ID_NOTA_FISCAL = :NOTA"));
    q.ParamByName(QStringLiteral("NOTA")).SetAsFloat(idNota);
    q.Open();
    QString perfil;
    if (!q.Eof())
        perfil = q.Fields(0).AsString();
    return perfil;
}

namespace {

// Opens a tag query with each parameter it names given its value.
void abrir(db::Query& q, const char* consulta, const ContextoTX2& c)
{
    // With no query name the dataset is left unopened and no parameter is bound.
    if (!consulta)
        return;
    q.SQL().SetText(SqlTagsNFe(consulta));
    // The parameters are walked after SetText because they belong to the text just set. Names are
    // compared in lower case, and a name with no branch below keeps whatever state it had, so a
    // tag query with a new parameter needs its own branch here.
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
        else if (n == u"id_item_nota")
            p.SetAsFloat(c.item);
        else if (n == u"nao_envia_transp")
            p.SetAsInteger(c.naoEnviaTransp);
        else if (n == u"hashcsrt")
            c.hashCSRT.isEmpty() ? p.SetValue(Variant()) : p.SetAsString(c.hashCSRT);
        else if (n == u"enviou_b25c")
            p.SetAsString(c.intermediador);
        else if (n == u"id_perfil") {
            // Looked up only when the tag query names this parameter, at the cost of one more
            // database read each time.
            const QString perfil = perfilCategoriaNota(c.nota);
            perfil.isEmpty() ? p.SetValue(Variant()) : p.SetAsString(perfil);
        }
    }
    q.Open();
}

// The checks of the header row before its fields are written.
void conferirCabecalho(const db::Query& q, double nota, const LogTX2NFe& log)
{
    // The first three characters are the "NFe" prefix of the Id, and the key follows. "NFe" alone,
    // or a blank field, leaves nothing after mid(3) and stops the note; the key's length and
    // digits are not examined here.
    const QString id = q.FieldByName(QStringLiteral("ID_A03")).AsString();
    if (id.mid(3).trimmed().isEmpty())
        throw Exception(QStringLiteral("Atenção! A Chave de acesso não foi gerada corretamente!"));
    if (q.FieldByName(QStringLiteral("TPNF_B11")).AsString().trimmed() == u"0")
        validarCategoriaEntrada(nota, log);
    // The second argument is true when the issuer's CPF column is filled, that is, when the issuer
    // is a natural person.
    validarSerieEmitentePF(q.FieldByName(QStringLiteral("SERIE_B07")).AsString(),
                           !q.FieldByName(QStringLiteral("CPF_C02A")).IsNull());
}

// A group with its first row's fields and one inner group per row of its inner query.
void escreverGrupo(QStringList& linhas, const PassoTX2NFe& passo, db::Query& q, const ContextoTX2& c)
{
    // Without a row not even the opening line is written, and the inner query is not run.
    if (q.Eof())
        return;
    const QString grupo = QString::fromLatin1(passo.grupo);
    linhas << QStringLiteral("INCLUIRPARTE=") + grupo;
    adicionarTagsTX2(linhas, q);
    // The inner groups must be written before the outer SALVARPARTE, since they nest inside the
    // group still open.
    if (passo.filhos) {
        db::Query filhos;
        abrir(filhos, passo.filhos, c);
        adicionarParteTX2(linhas, filhos, QString::fromLatin1(passo.filho));
    }
    linhas << QStringLiteral("SALVARPARTE=") + grupo;
}

// The referenced documents of one source, one group per row; a key an earlier row or source
// already wrote is left out, so a note refers to each NF-e once.
void escreverReferencias(QStringList& linhas, db::Query& q, const QString& grupo, QSet<QString>& chaves)
{
    for (q.First(); !q.Eof(); q.Next()) {
        QString chave;
        // Sources name the key column differently, so both names are tried and the first non-blank
        // value is taken.
        for (const char* nome : {"refNFe_BA02", "refNFe_B13"})
            if (const db::Field* f = q.FindField(QString::fromLatin1(nome)); f && !f->IsNull() && chave.isEmpty())
                chave = f->AsString().trimmed();
        // A row without a key, such as a reference to another kind of document, is written without
        // the duplicate check. With rows keyed A, blank, A, blank, the groups written are A, blank
        // and blank.
        if (!chave.isEmpty()) {
            if (chaves.contains(chave))
                continue;
            chaves.insert(chave);
        }
        linhas << QStringLiteral("INCLUIRPARTE=") + grupo;
        adicionarTagsTX2(linhas, q);
        linhas << QStringLiteral("SALVARPARTE=") + grupo;
    }
}

// The item's indirect exports, each in its own export group under the item's drawback act.
void escreverExportacaoIndireta(QStringList& linhas, const PassoTX2NFe& passo, db::Query& q, const ContextoTX2& c)
{
    // In this step passo.filhos names the query that gives the drawback number, not one whose rows
    // become inner groups as in escreverGrupo.
    db::Query drawback;
    abrir(drawback, passo.filhos, c);
    const QString numero = drawback.Eof() || drawback.Fields(0).IsNull() ? QString() : drawback.Fields(0).AsString();
    const QString grupo = QString::fromLatin1(passo.grupo), interno = QString::fromLatin1(passo.filho);
    const auto abre = [&] {
        linhas << QStringLiteral("INCLUIRPARTE=") + grupo;
        if (!numero.isEmpty())
            linhas << QStringLiteral("nDraw_I51=") + numero;
    };
    // An item with a drawback number but no indirect export still gets one group, holding the
    // number alone; with neither, nothing is written.
    if (q.Eof()) {
        if (!numero.isEmpty()) {
            abre();
            linhas << QStringLiteral("SALVARPARTE=") + grupo;
        }
        return;
    }
    // The outer group is opened and closed again for each export, repeating the drawback number.
    // Two exports under one act give two outer groups, both with the same nDraw_I51 and one inner
    // group apiece.
    for (; !q.Eof(); q.Next()) {
        abre();
        linhas << QStringLiteral("INCLUIRPARTE=") + interno;
        adicionarTagsTX2(linhas, q);
        linhas << QStringLiteral("SALVARPARTE=") + interno << QStringLiteral("SALVARPARTE=") + grupo;
    }
}

// Payment codes 16 to 19 exist only from the intermediary's technical note on: before its date
// (on this workstation's clock) the note is not sent.
void conferirCodigoPagamento(const db::Dataset& pagamentos, const db::Dataset& vigencia)
{
    if (pagamentos.Eof())
        return;
    static const QStringList kCodigos{QStringLiteral("16"), QStringLiteral("17"), QStringLiteral("18"),
                                      QStringLiteral("19")};
    if (!kCodigos.contains(pagamentos.FieldByName(QStringLiteral("TPAG_YA02")).AsString().trimmed()))
        return;
    // The columns of this query are read by position: 0 is the starting date and 4 the
    // environment, while escreverPagamentos reads 1 to 3 as flags. Their order in the SQL must be
    // kept.
    const QDate data = vigencia.Eof() || vigencia.Fields(0).IsNull() ? QDate() : vigencia.Fields(0).AsDateTime().toQDate();
    // The starting day itself is accepted: with a date of 05/04, code 17 is refused on 04/04 and
    // passes on 05/04. With no valid date nothing is refused.
    if (!data.isValid() || QDate::currentDate() >= data)
        return;
    const QString ambiente = vigencia.Fields(4).AsString().trimmed() == u"2" ? QStringLiteral("H") : QStringLiteral("P");
    throw EPagamentoForaDeVigencia(
        QStringLiteral("Atenção! Os Códigos de Meio de Pagamento (16, 17, 18 e 19) só estarão válidos a partir do dia ") +
        data.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" para o ambiente de ") + ambiente + QStringLiteral("."));
}

// The payment rows: the card payments when the note has them, else the other payments' row;
// then the intermediary, on an exit note whose indicator is 1 (for card payments only once the
// intermediary's technical note is in force). Without card payments an indicator written
// before that note's date, or for a note not yet in force, is taken out again.
void escreverPagamentos(QStringList& linhas, const PassoTX2NFe& passo, db::Query& cartao, ContextoTX2& c)
{
    db::Query vigencia;
    vigencia.SQL().SetText(SqlVigenciaIntermediador());
    vigencia.ParamByName(QStringLiteral("id_nota")).SetAsFloat(c.nota);
    vigencia.Open();
    // When the query returns no row all three flags are false, so no YB group is written, and a
    // note without card payments also loses its indicator.
    const bool emVigor = !vigencia.Eof() && vigencia.Fields(1).AsInteger() == 1;
    const bool depoisDe2021 = !vigencia.Eof() && vigencia.Fields(2).AsInteger() == 1;
    const bool saida = !vigencia.Eof() && vigencia.Fields(3).AsInteger() == 1;
    bool comIntermediador = saida && c.intermediador == u"1";
    // The step's own query holds the card payments, and a row in it decides the branch. For an
    // exit note with indicator 1 but emVigor false, YA is written and YB is not.
    if (!cartao.Eof()) {
        conferirCodigoPagamento(cartao, vigencia);
        comIntermediador = comIntermediador && emVigor;
        adicionarParteTX2(linhas, cartao, QStringLiteral("YA"));
    } else {
        // The indicator survives only when both flags are 1; either one at 0 removes it.
        if (!depoisDe2021 || !emVigor) {
            for (qsizetype i = 0; i < linhas.size(); ++i)
                if (linhas[i].startsWith(QLatin1String("INDINTERMED_B25C="), Qt::CaseInsensitive)) {
                    // At this point linhas holds just this note's lines, so no other note's
                    // indicator can be hit. The break must follow the removal, because the indexes
                    // have shifted.
                    linhas.removeAt(i);
                    break;
                }
            // Must be reset before the other payments' query is opened, because abrir binds this
            // value to enviou_b25c and the query has to agree with the lines left in the block.
            c.intermediador = QStringLiteral("0");
            comIntermediador = false;
        }
        db::Query outros;
        // For a payments step passo.grupo carries the name of the fallback query, not a group
        // name; the group is the fixed "YA".
        abrir(outros, passo.grupo, c);
        conferirCodigoPagamento(outros, vigencia);
        adicionarParteTX2(linhas, outros, QStringLiteral("YA"));
    }
    if (comIntermediador) {
        db::Query yb;
        abrir(yb, "Q_Parte_YB", c);
        adicionarParteTX2(linhas, yb, QStringLiteral("YB"));
    }
}

} // namespace

// The block is built in a local list and reaches lote only in the last statement. An exception
// from a check or query thus leaves the batch as it was, without a half-written note.
void gerarTX2NFe(double nota, QStringList& lote, const QString& impressora, const LogTX2NFe& log)
{
    ContextoTX2 contexto{nota, impressora, existeCodigoIcms(nota, "'900'"), existeCodigoIcms(nota, "'002', '015', '053'"),
                         naoEnviaTransporte(nota)};
    // Has to be filled before the loop, since abrir binds it for whichever step names hashcsrt.
    contexto.hashCSRT = hashCSRTNFe(nota);
    QStringList linhas{QString::fromLatin1(PalavrasDe(TipoTX2::NFe, "documento").abertura)};
    // Kept outside the loop so that keys are remembered across the steps that write "Nref" groups,
    // not just within one query.
    QSet<QString> referenciadas;
    for (const PassoTX2NFe& passo : PassosTX2NFe()) {
        db::Query q;
        abrir(q, passo.consulta, contexto);
        switch (passo.escrita) {
        case EscritaTX2::Campos:
            // The header step is recognised by its address, which works only while PassosTX2NFe()
            // returns a reference to the same container on each call. The header must also stay
            // first in it. A header without a row stops the note, while other field steps without
            // rows are skipped.
            if (&passo == &PassosTX2NFe().front()) {
                if (q.Eof())
                    throw Exception(QStringLiteral("Atenção! A Chave de acesso não foi gerada corretamente!"));
                conferirCabecalho(q, nota, log);
            }
            if (q.Eof())
                break;
            adicionarTagsTX2(linhas, q);
            // Read back from the lines written rather than from the query, so an indicator that
            // was not written counts as "0". The payments step relies on this value, so it must
            // come later than the header.
            if (&passo == &PassosTX2NFe().front())
                contexto.intermediador =
                    CampoTX2(linhas, u"indIntermed_B25c").value_or(QString()).trimmed() == u"1" ? QStringLiteral("1")
                                                                                             : QStringLiteral("0");
            break;
        case EscritaTX2::Grupo:
            escreverGrupo(linhas, passo, q, contexto);
            break;
        case EscritaTX2::Pagamentos:
            escreverPagamentos(linhas, passo, q, contexto);
            break;
        case EscritaTX2::Parte:
            if (std::strcmp(passo.grupo, "Nref") == 0)
                escreverReferencias(linhas, q, QString::fromLatin1(passo.grupo), referenciadas);
            else
                adicionarParteTX2(linhas, q, QString::fromLatin1(passo.grupo));
            break;
        case EscritaTX2::Fatura: {
            if (q.Eof())
                break;
            // The invoice row gets a billing block of its own, followed by one per instalment: an
            // invoice with three instalments gives four blocks. Without an invoice row the
            // instalments are not read. Here too passo.grupo is a query name.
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
            // Presence is asked once per note, so the item loop opens queries only for parts the
            // note uses. With 100 items and 4 of 20 parts present, that is 20 presence queries and
            // 400 part queries instead of 2000. The stored pointers need PassosItemTX2NFe() to
            // return a container that outlives the loop.
            std::vector<const PassoTX2NFe*> partes;
            for (const PassoTX2NFe& parte : PassosItemTX2NFe()) {
                db::Query presenca;
                presenca.SQL().SetText(QString::fromLatin1(parte.presenca));
                presenca.ParamByName(QStringLiteral("id_nota")).SetAsFloat(nota);
                presenca.Open();
                if (presenca.Fields(0).AsInteger() > 0)
                    partes.push_back(&parte);
            }
            for (; !q.Eof(); q.Next()) {
                linhas << QString::fromLatin1(item.abertura);
                adicionarTagsTX2(linhas, q);
                // Must be set before the part queries are opened, because abrir binds it to
                // id_item_nota; otherwise they would read the previous item's groups.
                contexto.item = q.FieldByName(QStringLiteral("ID_ITEM_NOTA")).AsFloat();
                // A part present in the note may still have no row for this item, so the field and
                // group branches test Eof before writing.
                for (const PassoTX2NFe* parte : partes) {
                    db::Query p;
                    abrir(p, parte->consulta, contexto);
                    if (parte->escrita == EscritaTX2::Parte)
                        adicionarParteTX2(linhas, p, QString::fromLatin1(parte->grupo));
                    else if (parte->escrita == EscritaTX2::Campos) {
                        if (!p.Eof())
                            adicionarTagsTX2(linhas, p);
                    }
                    else if (parte->escrita == EscritaTX2::ExportacaoIndireta)
                        escreverExportacaoIndireta(linhas, *parte, p, contexto);
                    else
                        escreverGrupo(linhas, *parte, p, contexto);
                }
                linhas << QString::fromLatin1(item.fechamento);
            }
            break;
        }
        }
    }
    // Runs after all the steps and before the closing line, so what it adds stays inside the
    // document.
    adicionarEmailTX2(nota, linhas);
    linhas << QString::fromLatin1(PalavrasDe(TipoTX2::NFe, "documento").fechamento);
    // Saved after the closing line is in place, so the stored text is the whole block. A database
    // Exception here is swallowed and the note still enters the batch.
    try {
        db::Query u;
        u.SQL().SetText(QStringLiteral("UPDATE torka_nfe.nota_fiscal SET arquivo_tx2 = :tx2 WHERE id_nota_fiscal = :id_nota_fiscal"));
        u.ParamByName(QStringLiteral("tx2")).SetAsMemo(TextoTX2(linhas));
        u.ParamByName(QStringLiteral("id_nota_fiscal")).SetAsFloat(nota);
        u.ExecSQL();
    } catch (const Exception&) {
        // The stored copy only serves reprinting; the batch goes out without it.
    }
    lote << linhas;
}

} // namespace torka::edoc
