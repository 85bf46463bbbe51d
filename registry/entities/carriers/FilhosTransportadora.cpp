#include "registry/entities/carriers/FilhosTransportadora.h"

#include "core/U_TORKA.h"
#include "platform/db/Field.h"
#include "platform/db/Params.h"
#include "platform/values/Exceptions.h"
#include "registry/entities/GravacaoNaTransacao.h"
#include "registry/entities/carriers/ApoioTransportadora.h"

namespace torka::registry {

using namespace transportadoras;

namespace {

// One child table: its name, key, carrier column first after the key, the columns written,
// the reading statement (parameter SEQ, the carrier's key) and the key's sequence.
struct TabelaFilha {
    const char* tabela;
    const char* chave;
    std::initializer_list<const char*> colunas;
    const char* selecao;
    const char* sequencia;
};

const TabelaFilha kSeguro{"TORKA_VEN.TRANSPORTADORA_SEGURO", "ID_TRANSPORTADORA_SEGURO",
                          {"SEQUENCIAL_TRANSPORTADORA", "DATA_CONTRATO", "DATA_VALIDADE", "NOME_SEGURADORA", "NUMERO_APOLICE",
                           "ID_SEGURADORA", "VALOR_LIMITE_APOLICE", "VALOR_LIMITE_FRACIONADO", "DATA_CRIACAO", "USUARIO_CRIACAO"},
                          "SELECT /*PRG # 6003*/ S.* FROM TORKA_VEN.TRANSPORTADORA_SEGURO S WHERE S.SEQUENCIAL_TRANSPORTADORA = "
                          ":SEQ ORDER BY S.ID_TRANSPORTADORA_SEGURO",
                          "TORKA_VEN.SQ_TRANSPORTADORA_SEGURO"};
const TabelaFilha kSerie{"TORKA_VEN.TRANSPORTADORA_CTE", "SEQUENCIAL_TRANSPORTADORA_CTE",
                         {"SEQUENCIAL_TRANSPORTADORA", "CODIGO_EMPRESA", "SERIE_TRANSPORTE", "SERIE_TRANSPORTE_FORA_ESTADO",
                          "SERIE_MDFE"},
                         "SELECT /*PRG # 6003*/ C.*, E.RAZAO_SOCIAL FROM TORKA_VEN.TRANSPORTADORA_CTE C LEFT JOIN "
                         "TORKA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = C.CODIGO_EMPRESA WHERE C.SEQUENCIAL_TRANSPORTADORA = :SEQ "
                         "ORDER BY C.SEQUENCIAL_TRANSPORTADORA_CTE",
                         "TORKA_VEN.SQ_TRANSPORTADORA_CTE"};
const TabelaFilha kSerieMdfe{"TORKA_VEN.TRANSPORTADORA_CTE", "SEQUENCIAL_TRANSPORTADORA_CTE",
                             {"SEQUENCIAL_TRANSPORTADORA", "CODIGO_EMPRESA", "SERIE_MDFE"}, kSerie.selecao,
                             "TORKA_VEN.SQ_TRANSPORTADORA_CTE"};
const TabelaFilha kCnd{"TORKA_VEN.TRANSPORTADORA_CND", "ID_TRANSPORTADORA_CND",
                       {"SEQUENCIAL_TRANSPORTADORA", "NUMERO", "PROTOCOLO", "DATA_VALIDADE"},
                       "SELECT /*PRG # 6003*/ C.* FROM TORKA_VEN.TRANSPORTADORA_CND C WHERE C.SEQUENCIAL_TRANSPORTADORA = :SEQ "
                       "ORDER BY C.DATA_VALIDADE DESC",
                       "TORKA_VEN.SQ_TRANSPORTADORA_CND"};
const TabelaFilha kRateio{"TORKA_VEN.RATEIO_VALOR_FRETE_COMPRA", "ID_RATEIO_VALOR_FRETE_COMPRA",
                          {"SEQUENCIAL_TRANSPORTADORA", "CODIGO_EMPRESA", "PERCENTUAL1", "ESPECIE1", "PERCENTUAL2", "ESPECIE2"},
                          "SELECT /*PRG # 6003*/ R.*, E1.CODIGO_ESPECIE CODIGO_ESPECIE1, E2.CODIGO_ESPECIE CODIGO_ESPECIE2 FROM "
                          "TORKA_VEN.RATEIO_VALOR_FRETE_COMPRA R LEFT JOIN TORKA_FIN.ESPECIE_TITULO E1 ON "
                          "E1.SEQUENCIAL_ESPECIE_TITULO = R.ESPECIE1 LEFT JOIN TORKA_FIN.ESPECIE_TITULO E2 ON "
                          "E2.SEQUENCIAL_ESPECIE_TITULO = R.ESPECIE2 WHERE R.SEQUENCIAL_TRANSPORTADORA = :SEQ ORDER BY "
                          "R.ID_RATEIO_VALOR_FRETE_COMPRA",
                          "TORKA_VEN.SQ_RATEIO_VALOR_FRETE_COMPRA"};
const TabelaFilha kFreteVenda{"TORKA_VEN.TRANSPORTADORA_FRETE_VENDA", "ID_TRANSPORTADORA_FRETE_VENDA",
                              {"SEQUENCIAL_TRANSPORTADORA", "CODIGO_EMPRESA", "ID_CALCULO_FRETE", "ID_CALCULO_TRANSBORDO"},
                              "SELECT /*PRG # 6003*/ F.*, E.RAZAO_SOCIAL NOME_EMPRESA, C.DESCRICAO DESCRICAO_CALCULO_FRETE, "
                              "T.DESCRICAO DESCRICAO_CALCULO_TRANSBORDO FROM TORKA_VEN.TRANSPORTADORA_FRETE_VENDA F JOIN "
                              "TORKA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = F.CODIGO_EMPRESA JOIN TORKA_VEN.CALCULO_FRETE C ON "
                              "C.ID_CALCULO_FRETE = F.ID_CALCULO_FRETE LEFT JOIN TORKA_VEN.CALCULO_FRETE T ON "
                              "T.ID_CALCULO_FRETE = F.ID_CALCULO_TRANSBORDO WHERE F.SEQUENCIAL_TRANSPORTADORA = :SEQ ORDER BY "
                              "F.CODIGO_EMPRESA",
                              "TORKA_VEN.SQ_TRANSPORTADORA_FRETE_VENDA"};

void Prepara(db::Query& q, db::UpdateSQL& upd, const TabelaFilha& t, const char* nome)
{
    q.Name = QLatin1String(nome);
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    q.SQL().SetText(QLatin1String(t.selecao));
    q.SetCachedUpdates(true);
    q.SetUpdateObject(&upd);
    QStringList colunas{QLatin1String(t.chave)}, valores{QStringLiteral(":") + QLatin1String(t.chave)}, atribuicoes;
    for (const char* c : t.colunas) {
        colunas << QLatin1String(c);
        valores << QStringLiteral(":") + QLatin1String(c);
        atribuicoes << QStringLiteral("%1 = :%1").arg(QLatin1String(c));
    }
    const QString tabela = QLatin1String(t.tabela), chave = QLatin1String(t.chave);
    upd.InsertSQL().SetText(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                .arg(tabela, colunas.join(QStringLiteral(", ")), valores.join(QStringLiteral(", "))));
    upd.ModifySQL().SetText(
        QStringLiteral("UPDATE %1 SET %2 WHERE %3 = :OLD_%3").arg(tabela, atribuicoes.join(QStringLiteral(", ")), chave));
    upd.DeleteSQL().SetText(QStringLiteral("DELETE FROM %1 WHERE %2 = :OLD_%2").arg(tabela, chave));
}

Variant Valor(const db::Query& q, const char* coluna) { return q.FieldByName(QLatin1String(coluna)).Value(); }


// The date part of the database's date and time.
QDate Hoje() { return DataServidor().toQDate(); }

} // namespace

FilhosTransportadora::FilhosTransportadora(CadastroTransportadora& t) : transportadora_(t)
{
    Prepara(qryTransportadora_Seguro, updTransportadora_Seguro, kSeguro, "qryTransportadora_Seguro");
    Prepara(qryTransportadora_Serie, updTransportadora_Serie, kSerie, "qryTransportadora_Serie");
    Prepara(Q_SerieEmpresa, Upd_SerieEmpresa, kSerieMdfe, "Q_SerieEmpresa");
    Prepara(qryCND, updCND, kCnd, "qryCND");
    Prepara(Q_Rateio_Frete_Compra, Upd_Rateio_Frete_Compra, kRateio, "Q_Rateio_Frete_Compra");
    Prepara(Q_Transportadora_Frete_Venda, Upd_Transportadora_Frete_Venda, kFreteVenda, "Q_Transportadora_Frete_Venda");
    const auto novo = [this](db::Query& q, const TabelaFilha& t, std::function<void()> resto) {
        q.OnNewRecord = [this, &q, &t, resto](db::Dataset&) {
            q.FieldByName(QLatin1String(t.chave))
                .SetAsInteger(static_cast<std::int64_t>(ProximoSequencial(QLatin1String(t.sequencia))));
            q.FieldByName(QStringLiteral("SEQUENCIAL_TRANSPORTADORA")).SetValue(carregadora());
            if (resto)
                resto();
        };
    };
    novo(qryTransportadora_Seguro, kSeguro, [this] {
        for (const char* c : {"DATA_CONTRATO", "DATA_VALIDADE"})
            qryTransportadora_Seguro.FieldByName(QLatin1String(c)).SetValue(Variant(DateTime::fromQDate(Hoje())));
    });
    novo(qryTransportadora_Serie, kSerie, {});
    novo(Q_SerieEmpresa, kSerieMdfe, {});
    novo(qryCND, kCnd, [this] {
        qryCND.FieldByName(QStringLiteral("DATA_VALIDADE")).SetValue(Variant(DateTime::fromQDate(Hoje().addDays(30))));
    });
    novo(Q_Rateio_Frete_Compra, kRateio, [this] {
        Q_Rateio_Frete_Compra.FieldByName(QStringLiteral("PERCENTUAL1")).SetValue(Variant(100));
        Q_Rateio_Frete_Compra.FieldByName(QStringLiteral("PERCENTUAL2")).SetValue(Variant(0));
    });
    novo(Q_Transportadora_Frete_Venda, kFreteVenda, {});
    qryTransportadora_Seguro.BeforePost = [this](db::Dataset&) { antesGravarSeguro(); };
    qryTransportadora_Serie.BeforePost = [this](db::Dataset&) { antesGravarSerie(); };
    qryCND.BeforePost = [this](db::Dataset&) { antesGravarCnd(); };
    Q_Rateio_Frete_Compra.BeforePost = [this](db::Dataset&) { antesGravarRateio(); };
    Q_Transportadora_Frete_Venda.BeforePost = [this](db::Dataset&) { antesGravarFreteVenda(); };
}

Variant FilhosTransportadora::carregadora() const
{
    return transportadora_.QryTransportadora.FieldByName(QStringLiteral("SEQUENCIAL_TRANSPORTADORA")).Value();
}

void FilhosTransportadora::Abre()
{
    for (db::Query* q : {&qryTransportadora_Seguro, &qryTransportadora_Serie, &Q_SerieEmpresa, &qryCND, &Q_Rateio_Frete_Compra,
                         &Q_Transportadora_Frete_Venda}) {
        q->Close();
        q->ParamByName(QStringLiteral("SEQ")).SetValue(carregadora());
        q->Open();
    }
    // The policies' guaranteed values as amounts, the split's shares as plain percentages.
    for (const char* c : {"VALOR_LIMITE_APOLICE", "VALOR_LIMITE_FRACIONADO"})
        qryTransportadora_Seguro.FieldByName(QLatin1String(c)).SetDisplayFormat(QStringLiteral(",#0.00"));
    for (const char* c : {"PERCENTUAL1", "PERCENTUAL2"})
        Q_Rateio_Frete_Compra.FieldByName(QLatin1String(c)).SetDisplayFormat(QStringLiteral("0.###"));
}

bool FilhosTransportadora::PermiteAlterarSeguro() const
{
    return Primeiro(QStringLiteral("SELECT PERMITE_ALTERAR_DADOS_SEGURO FROM TORKA_RH.FUNCIONARIO WHERE USERNAME = TRIM(USER)"), {})
               .AsInteger() == 1;
}

void FilhosTransportadora::recusa(const Recusa& r)
{
    if (transportadora_.mostra)
        transportadora_.mostra(r);
    Abort();
}

void FilhosTransportadora::antesGravarSeguro()
{
    db::Query& q = qryTransportadora_Seguro;
    if (!PermiteAlterarSeguro())
        recusa(Aviso("Atenção! Usuário sem permissão para editar dados do seguro!"));
    if (VazioOuZero(Valor(q, "ID_SEGURADORA")))
        recusa(Aviso("ATENÇÃO! É necessário informar a Seguradora, por favor verifique.", "edtSeguradora"));
    const Variant nome = Primeiro(QStringLiteral("SELECT NOME FROM TORKA_FIS.SEGURADORA WHERE ID_SEGURADORA = :ID"),
                                  {{"ID", Valor(q, "ID_SEGURADORA")}});
    if (nome.isNull())
        recusa(Aviso("Seguradora não Cadastrada no Sistema!", "edtSeguradora"));
    q.FieldByName(QStringLiteral("NOME_SEGURADORA")).SetValue(nome);
    if (Valor(q, "NUMERO_APOLICE").AsString().trimmed().isEmpty())
        recusa(Aviso("ATENÇÃO! É necessário informar o Número da Apólice, por favor verifique.", "edtNumeroApolice"));
    if (Valor(q, "DATA_CONTRATO").isNull())
        recusa(Aviso("ATENÇÃO! É necessário informar a Data do Contrato, por favor verifique.", "dEdtDataContrato"));
    if (Valor(q, "DATA_VALIDADE").isNull())
        recusa(Aviso("ATENÇÃO! É necessário informar a Data de Validade, por favor verifique.", "dEdtDataValidade"));
    if (Valor(q, "DATA_VALIDADE").AsDateTime() < Valor(q, "DATA_CONTRATO").AsDateTime())
        recusa(Aviso("ATENÇÃO! A Data do Contrato não pode ser maior que a Data de Validade, por favor verifique.",
                     "dEdtDataContrato"));
    q.FieldByName(QStringLiteral("DATA_CRIACAO")).SetValue(Variant(DataServidor()));
    q.FieldByName(QStringLiteral("USUARIO_CRIACAO")).SetAsString(RetornaUsuario());
    // A later policy of the same insurer refuses this one; the row being changed is not its own
    // rival.
    const db::Field& seguradora = q.FieldByName(QStringLiteral("ID_SEGURADORA"));
    const db::Field& validade = q.FieldByName(QStringLiteral("DATA_VALIDADE"));
    if (q.State() == db::DataSetState::Edit && seguradora.Value() == seguradora.OldValue() &&
        validade.Value() == validade.OldValue())
        return;
    const Variant posterior = Primeiro(
        QStringLiteral("SELECT 1 FROM TORKA_VEN.TRANSPORTADORA_SEGURO WHERE SEQUENCIAL_TRANSPORTADORA = :SEQ AND ID_SEGURADORA = "
                       ":SEGURADORA AND DATA_VALIDADE >= :VALIDADE AND ID_TRANSPORTADORA_SEGURO <> :ID"),
        {{"SEQ", carregadora()}, {"SEGURADORA", seguradora.Value()}, {"VALIDADE", validade.Value()},
         {"ID", Valor(q, "ID_TRANSPORTADORA_SEGURO")}});
    if (!posterior.isNull())
        recusa(Aviso("Atenção! Já possui um seguro cadastrado com a data de validade posterior a esta! "));
}

void FilhosTransportadora::antesGravarSerie()
{
    db::Query& q = qryTransportadora_Serie;
    if (transportadora_.QryTransportadora.FieldByName(QStringLiteral("UTILIZA_SERIE_TRAN_FORA_ESTADO")).AsInteger() == 1 &&
        VazioOuZero(Valor(q, "SERIE_TRANSPORTE_FORA_ESTADO")))
        recusa(Recusa{QStringLiteral("ATENÇÃO: É necessário informar o campo \"Série Fora do Estado\"!"),
                      TipoMensagem::Informacao, QStringLiteral("edtSerieForaEstado")});
    // One series row per company: a second would leave the CT-e's series undecided.
    const Variant outra = Primeiro(QStringLiteral("SELECT 1 FROM TORKA_VEN.TRANSPORTADORA_CTE WHERE SEQUENCIAL_TRANSPORTADORA = "
                                                  ":SEQ AND CODIGO_EMPRESA = :EMPRESA AND SEQUENCIAL_TRANSPORTADORA_CTE <> :ID"),
                                   {{"SEQ", carregadora()}, {"EMPRESA", Valor(q, "CODIGO_EMPRESA")},
                                    {"ID", Valor(q, "SEQUENCIAL_TRANSPORTADORA_CTE")}});
    if (!outra.isNull())
        recusa(Aviso("ATENÇÃO! A empresa informada já possui uma configuração de séries, por favor verifique.",
                     "edtNomeEmpresa"));
}

void FilhosTransportadora::antesGravarCnd()
{
    if (Valor(qryCND, "NUMERO").AsString().trimmed().isEmpty())
        recusa(Aviso("ATENÇÃO! É necessário informar o Número da CND, por favor verifique.", "edtNome"));
    if (Valor(qryCND, "PROTOCOLO").AsString().trimmed().isEmpty())
        recusa(Aviso("ATENÇÃO! É necessário informar o Número da Protocolo, por favor verifique.", "edtProtocolo"));
    if (Valor(qryCND, "DATA_VALIDADE").isNull())
        recusa(Aviso("ATENÇÃO! É necessário informar a Data de Validade, por favor verifique.", "edtDataValidade"));
}

void FilhosTransportadora::antesGravarRateio()
{
    db::Query& q = Q_Rateio_Frete_Compra;
    if (Valor(q, "PERCENTUAL1").AsFloat() + Valor(q, "PERCENTUAL2").AsFloat() > 100)
        recusa(Recusa{QStringLiteral("Atenção! O percentual não pode ultrapassar 100%"), TipoMensagem::Informacao, {}});
    if (Valor(q, "CODIGO_EMPRESA").isNull())
        recusa(Aviso("É necessário informar a empresa !", "DBGrid1"));
    for (const auto& [codigo, especie] : {std::pair{"CODIGO_ESPECIE1", "ESPECIE1"}, {"CODIGO_ESPECIE2", "ESPECIE2"}}) {
        if (Valor(q, codigo).AsString().isEmpty() || !Valor(q, especie).isNull())
            continue;
        const Variant id = Primeiro(QStringLiteral("SELECT SEQUENCIAL_ESPECIE_TITULO FROM TORKA_FIN.ESPECIE_TITULO WHERE "
                                                   "CODIGO_ESPECIE = :CODIGO"),
                                    {{"CODIGO", Variant(Valor(q, codigo).AsString())}});
        if (id.isNull())
            recusa(Aviso("Espécie não encontrada !", "DBGrid1"));
        q.FieldByName(QLatin1String(especie)).SetValue(id);
    }
}

void FilhosTransportadora::antesGravarFreteVenda()
{
    db::Query& q = Q_Transportadora_Frete_Venda;
    // A row without company or method is dropped without a word.
    if (VazioOuZero(Valor(q, "CODIGO_EMPRESA")) || VazioOuZero(Valor(q, "ID_CALCULO_FRETE"))) {
        q.Cancel();
        Abort();
    }
    const Variant metodo = Primeiro(QStringLiteral("SELECT DESCRICAO FROM TORKA_VEN.CALCULO_FRETE WHERE ID_CALCULO_FRETE = :ID"),
                                    {{"ID", Valor(q, "ID_CALCULO_FRETE")}});
    if (metodo.AsString().trimmed().isEmpty())
        recusa(Aviso("Método Calculo Informado não cadastrado!", "DBGrid2"));
    const Variant empresa = Primeiro(QStringLiteral("SELECT RAZAO_SOCIAL FROM TORKA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :C"),
                                     {{"C", Valor(q, "CODIGO_EMPRESA")}});
    if (empresa.AsString().trimmed().isEmpty())
        recusa(Aviso("Empresa Informada não cadastrada!", "DBGrid2"));
    q.FieldByName(QStringLiteral("NOME_EMPRESA")).SetValue(empresa);
    q.FieldByName(QStringLiteral("DESCRICAO_CALCULO_FRETE")).SetValue(metodo);
}

bool FilhosTransportadora::Grava(db::Query& q)
{
    if (q.State() != db::DataSetState::Edit && q.State() != db::DataSetState::Insert) {
        // Rows posted in a grid by moving off them are still cached: written now.
        if (q.UpdatesPending())
            AplicaNaTransacao(transportadora_.entidade, q);
        return true;
    }
    try {
        GravaNaTransacao(transportadora_.entidade, q);
    } catch (const EAbort&) {
        return q.State() == db::DataSetState::Browse;
    }
    return true;
}

void FilhosTransportadora::Exclui(db::Query& q)
{
    if (!q.IsEmpty())
        ExcluiNaTransacao(transportadora_.entidade, q);
}

QString FilhosTransportadora::ExcluiSerieCte()
{
    db::Query& q = qryTransportadora_Serie;
    if (q.IsEmpty())
        return {};
    if (Valor(q, "SERIE_MDFE").isNull()) {
        Exclui(q);
        return {};
    }
    q.Edit();
    for (const char* c : {"SERIE_TRANSPORTE", "SERIE_TRANSPORTE_FORA_ESTADO"})
        q.FieldByName(QLatin1String(c)).Clear();
    GravaNaTransacao(transportadora_.entidade, q);
    return QStringLiteral("Atenção as Séries da empresa %1 serão apenas modificadas para vazia, e não poderão ser excluídas,"
                          "pois existe série MDFe configurada para esta mesma empresa na aba \"Manifesto de Documentos "
                          "Fiscais\"")
        .arg(Valor(q, "CODIGO_EMPRESA").AsString());
}

QString FilhosTransportadora::ExcluiSerieMdfe()
{
    db::Query& q = Q_SerieEmpresa;
    if (q.IsEmpty())
        return {};
    if (Valor(q, "SERIE_TRANSPORTE").isNull() && Valor(q, "SERIE_TRANSPORTE_FORA_ESTADO").isNull()) {
        Exclui(q);
        return {};
    }
    q.Edit();
    q.FieldByName(QStringLiteral("SERIE_MDFE")).Clear();
    GravaNaTransacao(transportadora_.entidade, q);
    return QStringLiteral("Atenção a Série MDFe da empresa %1 será apenas modificada para vazia, e não poderá ser excluída "
                          "pois existe série configurada para esta mesma empresa na aba \"Conhecimento de Transporte\"")
        .arg(Valor(q, "CODIGO_EMPRESA").AsString());
}

void FilhosTransportadora::IncluiSerieMdfe(int codigoEmpresa)
{
    Q_SerieEmpresa.Append();
    Q_SerieEmpresa.FieldByName(QStringLiteral("CODIGO_EMPRESA")).SetAsInteger(codigoEmpresa);
    Q_SerieEmpresa.FieldByName(QStringLiteral("RAZAO_SOCIAL"))
        .SetValue(Primeiro(QStringLiteral("SELECT RAZAO_SOCIAL FROM TORKA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :C"),
                           {{"C", Variant(codigoEmpresa)}}));
    GravaNaTransacao(transportadora_.entidade, Q_SerieEmpresa);
}

std::optional<Recusa> FilhosTransportadora::SaiSeguradora()
{
    db::Query& q = qryTransportadora_Seguro;
    const Variant id = Valor(q, "ID_SEGURADORA");
    if (VazioOuZero(id))
        return std::nullopt;
    const Variant nome =
        Primeiro(QStringLiteral("SELECT NOME FROM TORKA_FIS.SEGURADORA WHERE ID_SEGURADORA = :ID"), {{"ID", id}});
    if (nome.isNull()) {
        for (const char* c : {"NOME_SEGURADORA", "ID_SEGURADORA"})
            q.FieldByName(QLatin1String(c)).Clear();
        return Aviso("Seguradora não Cadastrada no Sistema!", "edtSeguradora");
    }
    q.FieldByName(QStringLiteral("NOME_SEGURADORA")).SetValue(nome);
    return std::nullopt;
}

void FilhosTransportadora::SaiEmpresaSerie()
{
    db::Query& q = qryTransportadora_Serie;
    if (q.State() != db::DataSetState::Edit && q.State() != db::DataSetState::Insert)
        return;
    q.FieldByName(QStringLiteral("RAZAO_SOCIAL"))
        .SetValue(Primeiro(QStringLiteral("SELECT RAZAO_SOCIAL FROM TORKA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :C"),
                           {{"C", Valor(q, "CODIGO_EMPRESA")}}));
}

bool FilhosTransportadora::PreparaSerieForaEstado()
{
    if (transportadora_.QryTransportadora.FieldByName(QStringLiteral("UTILIZA_SERIE_TRAN_FORA_ESTADO")).AsInteger() == 1)
        return true;
    if (qryTransportadora_Serie.State() == db::DataSetState::Edit)
        qryTransportadora_Serie.FieldByName(QStringLiteral("SERIE_TRANSPORTE_FORA_ESTADO")).Clear();
    return false;
}

void FilhosTransportadora::DescartaOrfaos()
{
    const Variant seq = carregadora();
    if (seq.isNull() || !Primeiro(QStringLiteral("SELECT 1 FROM TORKA_VEN.TRANSPORTADORA WHERE SEQUENCIAL_TRANSPORTADORA = :SEQ"),
                                  {{"SEQ", seq}})
                             .isNull())
        return;
    transportadora_.entidade.GaranteTransacao();
    for (const TabelaFilha* t : {&kSeguro, &kSerie, &kCnd, &kRateio, &kFreteVenda}) {
        db::Query q(QStringLiteral("Data_Base"));
        q.SQL().SetText(QStringLiteral("DELETE FROM %1 WHERE SEQUENCIAL_TRANSPORTADORA = :SEQ").arg(QLatin1String(t->tabela)));
        q.ParamByName(QStringLiteral("SEQ")).SetValue(seq);
        q.ExecSQL();
    }
}

} // namespace torka::registry
