#include "edoc/server/SelecaoEdoc.h"

#include "core/U_TORKA.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/values/Exceptions.h"

namespace torka::edoc {

namespace {

// Enables the dataset's controls again on every way out.
class SemControles {
public:
    explicit SemControles(db::Dataset& q) : q_(q) { q_.DisableControls(); }
    ~SemControles() { q_.EnableControls(); }
    SemControles(const SemControles&) = delete;
    SemControles& operator=(const SemControles&) = delete;

private:
    db::Dataset& q_;
};

void DefineMarca(db::Dataset& q, int valor)
{
    db::Field& sel = q.FieldByName(QStringLiteral("SEL"));
    if (sel.AsInteger() == valor)
        return;
    q.Edit();
    sel.SetValue(Variant(valor));
    q.Post();
}

} // namespace

void MarcaLinhas(db::Dataset& q, Marcacao marcacao, int limite)
{
    if (!q.Active())
        return;
    SemControles semControles(q);
    int linha = 0;
    for (q.First(); !q.Eof(); q.Next(), ++linha) {
        int valor = 0;
        if (marcacao == Marcacao::Inverter)
            valor = q.FieldByName(QStringLiteral("SEL")).AsInteger() == 1 ? 0 : 1;
        else if (marcacao == Marcacao::Todos)
            valor = limite < 0 || linha < limite ? 1 : 0;
        DefineMarca(q, valor);
    }
    q.First();
}

int InsereSelecionados(db::Dataset& q, const QString& campoId, int chave, const QString& campoReentrega)
{
    LimpaClausulaIn(chave);
    if (!q.Active())
        return 0;
    int reentregas = 0;
    SemControles semControles(q);
    for (q.First(); !q.Eof(); q.Next()) {
        if (q.FieldByName(QStringLiteral("SEL")).AsString() != QLatin1String("1"))
            continue;
        InsereClausulaIn(chave, q.FieldByName(campoId).Value());
        if (!campoReentrega.isEmpty() && q.FieldByName(campoReentrega).AsString() == QLatin1String("Sim"))
            ++reentregas;
    }
    q.First();
    return reentregas;
}

int InsereMarcadosSemMover(db::Dataset& q, const QString& campoId, int chave)
{
    LimpaClausulaIn(chave);
    if (!q.Active())
        return 0;
    if (q.State() == db::DataSetState::Edit || q.State() == db::DataSetState::Insert)
        q.Post();
    while (!q.AllRowsRead() && q.FetchMore()) {
    }
    const int sel = q.FieldByName(QStringLiteral("SEL")).Index(), id = q.FieldByName(campoId).Index();
    int inseridos = 0;
    for (int linha = 0; linha < q.FetchedCount(); ++linha) {
        if (q.RowValue(linha, sel).AsString() != QLatin1String("1"))
            continue;
        InsereClausulaIn(chave, q.RowValue(linha, id));
        ++inseridos;
    }
    return inseridos;
}

std::optional<QString> validarDataFaturamento(const QString& dataFaturamento, const DateTime& dataSaida, int empresa)
{
    const QDate dia = QDate::fromString(dataFaturamento, QStringLiteral("dd/MM/yyyy"));
    db::Query q;
    q.SQL().SetText(QStringLiteral("SELECT SITUACAO FROM TORKA_FIS.CONTROLE_DATA_FATURAMENTO "
                                   "WHERE DATA_FATURAMENTO = :DATA_FATURAMENTO AND CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    q.ParamByName(QStringLiteral("DATA_FATURAMENTO")).SetAsDate(DateTime::fromQDate(dia));
    q.ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetAsInteger(empresa);
    q.Open();
    const QString situacao = q.Eof() ? QString() : q.Fields(0).AsString();
    if (situacao.isEmpty() || situacao == QLatin1String("P"))
        return QStringLiteral("Operação não permitida! A Data de Faturamento escolhida não foi aberta! ");
    if (situacao == QLatin1String("F"))
        return QStringLiteral("Operação não permitida! A Data de Faturamento escolhida está Fechada! ");
    const QDate saida = dataSaida.toQDate();
    const QString textoSaida = saida.toString(QStringLiteral("dd/MM/yyyy"));
    if (saida < dia)
        return QStringLiteral("Operação não permitida! A nota selecionada não pertence a mesma data de faturamento escolhida "
                              "na tela principal! (Data Saída Nota: ") +
               textoSaida + QStringLiteral(" Data de Faturamento: ") + dataFaturamento + QLatin1Char(')');
    if (saida > dia)
        return QStringLiteral("A Data Movimento ") + textoSaida + QStringLiteral(" maior que a Data do Faturamento ") +
               dataFaturamento;
    return std::nullopt;
}

Variant EntidadeDoUsuario()
{
    db::Query q;
    q.SQL().SetText(QStringLiteral("SELECT ID_ENTIDADE FROM TORKA_RH.FUNCIONARIO WHERE UPPER(USERNAME) = :USUARIO"));
    q.ParamByName(QStringLiteral("USUARIO")).SetAsString(RetornaUsuario().trimmed().toUpper());
    q.Open();
    return q.Eof() ? Variant() : q.Fields(0).Value();
}

QStringList ImpressorasEdoc(const QString& impressorasEdoc)
{
    QStringList lista;
    for (const QString& parte : impressorasEdoc.split(QLatin1Char(';')))
        if (!parte.trimmed().isEmpty())
            lista.append(parte.trimmed());
    return lista;
}

PreferenciaImpressao carregarPreferenciasUsuario(const Variant& entidade)
{
    PreferenciaImpressao p;
    db::Query q;
    q.SQL().SetText(QStringLiteral("SELECT ID_USUARIO_PREFERENCIAS, UTILIZA_IMPRESSAO_EDOC, IMPRESSORA "
                                   "FROM TORKA.USUARIO_PREFERENCIAS WHERE ID_ENTIDADE = :ID_ENTIDADE"));
    q.ParamByName(QStringLiteral("ID_ENTIDADE")).SetValue(entidade);
    q.Open();
    if (q.Eof())
        return p;
    p.existe = true;
    p.id = q.Fields(0).AsFloat();
    p.utilizaImpressaoEdoc = q.Fields(1).AsInteger() == 1;
    p.impressora = q.Fields(2).AsString();
    return p;
}

void gravarPreferenciasUsuario(PreferenciaImpressao& p, const Variant& entidade, bool marcado, const QString& impressora)
{
    p.utilizaImpressaoEdoc = marcado;
    if (!marcado)
        p.impressora.clear();
    else if (!impressora.isEmpty())
        p.impressora = impressora;
    db::Query q;
    if (!p.existe) {
        p.id = ProximoSequencial(QStringLiteral("TORKA.SQ_USUARIO_PREFERENCIAS"));
        q.SQL().SetText(QStringLiteral("INSERT INTO TORKA.USUARIO_PREFERENCIAS (ID_USUARIO_PREFERENCIAS, ID_ENTIDADE, "
                                       "UTILIZA_IMPRESSAO_EDOC, IMPRESSORA) VALUES (:ID, :ID_ENTIDADE, :UTILIZA, :IMPRESSORA)"));
    } else {
        q.SQL().SetText(QStringLiteral("UPDATE TORKA.USUARIO_PREFERENCIAS SET ID_ENTIDADE = :ID_ENTIDADE, "
                                       "UTILIZA_IMPRESSAO_EDOC = :UTILIZA, IMPRESSORA = :IMPRESSORA "
                                       "WHERE ID_USUARIO_PREFERENCIAS = :ID"));
    }
    q.ParamByName(QStringLiteral("ID")).SetAsFloat(p.id);
    q.ParamByName(QStringLiteral("ID_ENTIDADE")).SetValue(entidade);
    q.ParamByName(QStringLiteral("UTILIZA")).SetAsInteger(marcado ? 1 : 0);
    q.ParamByName(QStringLiteral("IMPRESSORA")).SetValue(p.impressora.isEmpty() ? Variant() : Variant(p.impressora));
    q.ExecSQL();
    p.existe = true;
}

QString descricaoSituacao(const QString& situacao)
{
    db::Query q;
    q.SQL().SetText(QStringLiteral("SELECT SUBSTR(TORKA_NFE.DESCRICAO_SITUACAO(:SITUACAO, 'NF'), 1, 100) FROM DUAL"));
    q.ParamByName(QStringLiteral("SITUACAO")).SetAsString(situacao);
    q.Open();
    return q.Eof() ? QString() : q.Fields(0).AsString();
}

Variant tipoDocumentoNFe(double id_nota_fiscal)
{
    return RetornaCampo(QStringLiteral("TORKA_NFE.NOTA_FISCAL"), QStringLiteral("TIPO_DOCUMENTO"),
                        QStringLiteral("ID_NOTA_FISCAL"), QString(), Variant(id_nota_fiscal));
}

void setarNFeImpressa(double id_nota_fiscal)
{
    try {
        db::Query q;
        q.SQL().SetText(QStringLiteral("UPDATE TORKA_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE ID_NOTA_FISCAL = :id_nota"));
        q.ParamByName(QStringLiteral("id_nota")).SetAsFloat(id_nota_fiscal);
        q.ExecSQL();
    } catch (const Exception& e) {
        throw Exception(QStringLiteral("Problemas ao setar a situação da Nota para Impressa! \r") + e.Message());
    }
}

} // namespace torka::edoc
