#include "registry/entities/representatives/CadastroRepresentante.h"

#include "core/U_TORKA.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Params.h"
#include "platform/db/Savepoint.h"
#include "platform/values/Exceptions.h"
#include "registry/entities/clients/CadastroCliente.h"
#include "registry/entities/GravacaoPapel.h"
#include "registry/entities/representatives/RegrasAgente.h"
#include "registry/entities/GravacaoNaTransacao.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

#include <cmath>

namespace torka::registry {

namespace {

const QString kPrg = QStringLiteral("/* PRG #4379 */");

// The columns the record's statements write (the entity's copy, the settings and the carried values).
constexpr const char* kColunas[] = {
    "ID_ENTIDADE", "CODIGO_REPRESENTANTE", "RAZAO_SOCIAL", "NOME_FANTASIA", "TIPO_PESSOA", "CGC_CPF",
    "INSCRICAO_ESTADUAL_RG", "CEP", "ENDERECO", "NUMERO", "BAIRRO", "CIDADE", "UF", "CAIXA_POSTAL", "E_MAIL", "FONE",
    "FAX", "FONE_CELULAR", "TIPO_AGENTE", "ID_TIPO_COMISSAO", "ID_TIPO_FECHAMENTO_COMISSAO", "RECEBE_COMISSAO_EQUIPE",
    "ID_TIPO_COMISSAO_EQUIPE", "BASE_COMISSAO_SUPERVISOR", "DATA_ALTERACAO_TIPO_COMISSAO",
    "USUARIO_ALTERA_TIPO_COMISSAO", "BLOQUEIO_AUTOMATICO", "VERIFICA_LIMITE_CREDITO", "VENDA_BALCAO", "VENDA_TELEFONE",
    "VENDA_VISITA", "VENDA_PADRAO", "DESCONTO_PROMOCIONAL", "DESCONTO_CONCEDIDO", "DESCONTO_ESPECIAL", "COMISSAO",
    "COMISSAO_AVISTA", "COMISSAO_OUTROS", "PERCENTUAL_FATURAMENTO", "PERCENTUAL_RECEBIMENTO", "CODIGO_FUNCIONARIO",
    "PERCENTUAL_LIMITE_PEDIDO", "CODIGO_CONTA_CONTABIL", "CODIGO_GERENTE", "CODIGO_OBJETO_CUSTO", "SENHA_POCKET",
    "ABATIMENTO_AUTOMATICO_TIT", "ACESSAR_COBRANCA", "PARTICIPA_CAMPANHA_VENDA",
};

// The defaults of a new agent row, in the order they are set.
struct Padrao {
    const char* coluna;
    const char* texto; // null: the number
    double numero;
};
constexpr Padrao kPadroes[] = {
    {"TIPO_AGENTE", "R", 0},          {"COMISSAO_AVISTA", nullptr, 0},        {"COMISSAO", nullptr, 0},
    {"COMISSAO_OUTROS", nullptr, 0},  {"PERCENTUAL_FATURAMENTO", nullptr, 0}, {"PERCENTUAL_RECEBIMENTO", nullptr, 0},
    {"TIPO_PESSOA", "F", 0},          {"VENDA_BALCAO", nullptr, 0},           {"VENDA_TELEFONE", nullptr, 0},
    {"VENDA_VISITA", nullptr, 0},     {"VENDA_PADRAO", "BA", 0},              {"DESCONTO_PROMOCIONAL", nullptr, 0},
    {"DESCONTO_CONCEDIDO", nullptr, 0}, {"DESCONTO_ESPECIAL", nullptr, 0},    {"BLOQUEIO_AUTOMATICO", nullptr, 1},
    {"VERIFICA_LIMITE_CREDITO", nullptr, 1}, {"RECEBE_COMISSAO_EQUIPE", nullptr, 0},
    {"PERCENTUAL_LIMITE_PEDIDO", nullptr, 20}, {"ABATIMENTO_AUTOMATICO_TIT", nullptr, 0},
    {"ACESSAR_COBRANCA", "0", 0},     {"PARTICIPA_CAMPANHA_VENDA", nullptr, 0}, {"BASE_COMISSAO_SUPERVISOR", "C", 0},
};

// The columns only users allowed to maintain agents may change.
constexpr const char* kGuardados[] = {
    "ID_TIPO_COMISSAO",        "ID_TIPO_FECHAMENTO_COMISSAO", "RECEBE_COMISSAO_EQUIPE", "ID_TIPO_COMISSAO_EQUIPE",
    "BASE_COMISSAO_SUPERVISOR", "CODIGO_CONTA_CONTABIL",      "NUMERO_CONTA",           "SENHA_POCKET",
};

QString ListaColunas(const QString& forma)
{
    QStringList partes;
    for (const char* c : kColunas)
        partes << forma.arg(QLatin1String(c));
    return partes.join(QStringLiteral(", "));
}

// The handheld password's stored form: "s1$" salt "$" the salt and password hashed 20000 times.
constexpr int kIteracoes = 20000;
QString HashSenha(const QString& sal, const QString& senha)
{
    QByteArray d = (sal + u':' + senha).toUtf8();
    for (int i = 0; i < kIteracoes; ++i)
        d = QCryptographicHash::hash(d + sal.toUtf8(), QCryptographicHash::Sha256);
    return QStringLiteral("s1$%1$%2").arg(sal, QString::fromLatin1(d.toHex()));
}

// The first column of the statement's first row with the parameters given.
Variant Valor(const QString& sql, std::initializer_list<std::pair<const char*, Variant>> params)
{
    db::Query q(QStringLiteral("Data_Base"));
    q.SQL().SetText(sql);
    for (const auto& [nome, valor] : params)
        q.ParamByName(QLatin1String(nome)).SetValue(valor);
    q.Open();
    return q.IsEmpty() ? Variant() : q.Fields(0).Value();
}

void Executa(const QString& sql, std::initializer_list<std::pair<const char*, Variant>> params)
{
    db::Query q(QStringLiteral("Data_Base"));
    q.SQL().SetText(sql);
    for (const auto& [nome, valor] : params)
        q.ParamByName(QLatin1String(nome)).SetValue(valor);
    q.ExecSQL();
}


} // namespace

CadastroRepresentante::CadastroRepresentante(CadastroEntidade& e) : entidade(e)
{
    mostra = MostraRecusa;
    qryRepresentante.Name = QStringLiteral("Q_Representante");
    qryRepresentante.SetDatabaseName(QStringLiteral("Data_Base"));
    qryRepresentante.SQL().SetText(
        QStringLiteral("SELECT %1 %2, TC.DESCRICAO DESCRICAO_TIPO_COMISSAO, TC.COMISSAO_FIXA, TC.COMISSAO_VARIAVEL, "
                       "TC.FATURAMENTO, TC.LIQUIDACAO, TCE.DESCRICAO DESCRICAO_TIPO_COMISSAO_EQUIPE, TCE.COMPOSICAO, "
                       "TF.DESCRICAO DESC_TIPO_FECHAMENTO_COMISSAO, CC.CONTA NUMERO_CONTA, CC.DESCRICAO DESCRICAO_CONTA, "
                       "OC.DESCRICAO DESCRICAO_OBJ_CUSTO FROM TORKA_FIN.REPRESENTANTE R "
                       "LEFT JOIN TORKA_FIN.TIPO_COMISSAO TC ON TC.ID_TIPO_COMISSAO = R.ID_TIPO_COMISSAO "
                       "LEFT JOIN TORKA_FIN.TIPO_COMISSAO TCE ON TCE.ID_TIPO_COMISSAO = R.ID_TIPO_COMISSAO_EQUIPE "
                       "LEFT JOIN TORKA_FIN.TIPO_FECHAMENTO_COMISSAO TF ON TF.ID_TIPO_FECHAMENTO_COMISSAO = "
                       "R.ID_TIPO_FECHAMENTO_COMISSAO "
                       "LEFT JOIN TORKA_FIS.CONTA_CONTABIL CC ON CC.CODIGO_CONTA_CONTABIL = R.CODIGO_CONTA_CONTABIL "
                       "LEFT JOIN TORKA_GER.OBJETO_CUSTO OC ON OC.CODIGO_OBJETO_CUSTO = R.CODIGO_OBJETO_CUSTO "
                       "WHERE R.ID_ENTIDADE = :ID_ENTIDADE")
            .arg(kPrg, ListaColunas(QStringLiteral("R.%1"))));
    qryRepresentante.SetCachedUpdates(true);
    qryRepresentante.SetUpdateObject(&updRepresentante);
    updRepresentante.InsertSQL().SetText(QStringLiteral("INSERT %1 INTO TORKA_FIN.REPRESENTANTE (%2) VALUES (%3)")
                                             .arg(kPrg, ListaColunas(QStringLiteral("%1")), ListaColunas(QStringLiteral(":%1"))));
    updRepresentante.ModifySQL().SetText(QStringLiteral("UPDATE %1 TORKA_FIN.REPRESENTANTE SET %2 WHERE ID_ENTIDADE = "
                                                        ":OLD_ID_ENTIDADE")
                                             .arg(kPrg, ListaColunas(QStringLiteral("%1 = :%1"))));
    updRepresentante.DeleteSQL().SetText(
        QStringLiteral("DELETE %1 FROM TORKA_FIN.REPRESENTANTE WHERE ID_ENTIDADE = :OLD_ID_ENTIDADE").arg(kPrg));
    qryRepresentante.OnNewRecord = [this](db::Dataset&) { aoNovo(); };
    qryRepresentante.BeforePost = [this](db::Dataset&) { antesGravar(); };

    qryFaixas.Name = QStringLiteral("Q_TipoComissaoVariavel");
    qryFaixas.SetDatabaseName(QStringLiteral("Data_Base"));
    qryFaixas.SQL().SetText(QStringLiteral("SELECT TIPO, DESCRICAO, FAIXA_INICIAL, FAIXA_FINAL, PREMIO FROM "
                                           "TORKA_FIN.TIPO_COMISSAO_VARIAVEL WHERE ID_TIPO_COMISSAO = :ID_TIPO_COMISSAO "
                                           "ORDER BY FAIXA_INICIAL"));
    qryCriterio.Name = QStringLiteral("Q_Criterio");
    qryCriterio.SetDatabaseName(QStringLiteral("Data_Base"));
    qryCriterio.SQL().SetText(QStringLiteral(
        "SELECT C.ID_CRITERIO_PAGAMENTO_COMISSAO, C.CODIGO_REPRESENTANTE, C.SEQUENCIAL_ESPECIE_TITULO, "
        "C.PERCENTUAL_PAGAMENTO, C.ID_ENTIDADE, C.CODIGO_EMPRESA, ET.CODIGO_ESPECIE, ET.DESCRICAO_ESPECIE_TITULO "
        "DESCRICAO, E.CODIGO_ENTIDADE, E.NOME, EM.RAZAO_SOCIAL EMPRESA, SUM(C.PERCENTUAL_PAGAMENTO) OVER (PARTITION BY "
        "C.CODIGO_REPRESENTANTE, C.CODIGO_EMPRESA) PERCENTUAL_TOTAL FROM TORKA_FIN.CRITERIO_PAGAMENTO_COMISSAO C "
        "LEFT JOIN TORKA_FIN.ESPECIE_TITULO ET ON ET.SEQUENCIAL_ESPECIE_TITULO = C.SEQUENCIAL_ESPECIE_TITULO "
        "LEFT JOIN TORKA_VEN.ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE "
        "LEFT JOIN TORKA_FIS.EMPRESA EM ON EM.CODIGO_EMPRESA = C.CODIGO_EMPRESA "
        "WHERE C.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE ORDER BY C.CODIGO_EMPRESA, E.NOME"));
    qryCriterio.SetCachedUpdates(true);
    qryCriterio.SetUpdateObject(&updCriterio);
    updCriterio.InsertSQL().SetText(QStringLiteral(
        "INSERT INTO TORKA_FIN.CRITERIO_PAGAMENTO_COMISSAO (ID_CRITERIO_PAGAMENTO_COMISSAO, CODIGO_REPRESENTANTE, "
        "SEQUENCIAL_ESPECIE_TITULO, PERCENTUAL_PAGAMENTO, ID_ENTIDADE, CODIGO_EMPRESA) VALUES "
        "(:ID_CRITERIO_PAGAMENTO_COMISSAO, :CODIGO_REPRESENTANTE, :SEQUENCIAL_ESPECIE_TITULO, :PERCENTUAL_PAGAMENTO, "
        ":ID_ENTIDADE, :CODIGO_EMPRESA)"));
    updCriterio.ModifySQL().SetText(QStringLiteral(
        "UPDATE TORKA_FIN.CRITERIO_PAGAMENTO_COMISSAO SET SEQUENCIAL_ESPECIE_TITULO = :SEQUENCIAL_ESPECIE_TITULO, "
        "PERCENTUAL_PAGAMENTO = :PERCENTUAL_PAGAMENTO, ID_ENTIDADE = :ID_ENTIDADE, CODIGO_EMPRESA = :CODIGO_EMPRESA "
        "WHERE ID_CRITERIO_PAGAMENTO_COMISSAO = :OLD_ID_CRITERIO_PAGAMENTO_COMISSAO"));
    updCriterio.DeleteSQL().SetText(QStringLiteral("DELETE FROM TORKA_FIN.CRITERIO_PAGAMENTO_COMISSAO WHERE "
                                                   "ID_CRITERIO_PAGAMENTO_COMISSAO = :OLD_ID_CRITERIO_PAGAMENTO_COMISSAO"));
    qryCriterio.OnNewRecord = [this](db::Dataset&) {
        qryCriterio.FieldByName(QStringLiteral("ID_CRITERIO_PAGAMENTO_COMISSAO"))
            .SetValue(Variant(ProximoSequencial(QStringLiteral("TORKA_FIN.SQ_CRITERIO_PAGAMENTO_COMISSAO"))));
        qryCriterio.FieldByName(QStringLiteral("CODIGO_REPRESENTANTE")).SetValue(Variant(Codigo()));
    };
    qryCriterio.BeforePost = [this](db::Dataset&) {
        const Variant id = qryCriterio.FieldByName(QStringLiteral("ID_ENTIDADE")).Value();
        if (Valor(QStringLiteral("SELECT 1 FROM TORKA_MAT.FORNECEDOR WHERE ID_ENTIDADE = :ID"), {{"ID", id}}).isNull()) {
            mostra(Recusa{QStringLiteral("Entidade não cadastrada como Fornecedor!"), TipoMensagem::Informacao,
                          QStringLiteral("CODIGO_ENTIDADE")});
            throw EAbort();
        }
    };
}

void CadastroRepresentante::Abre()
{
    qryRepresentante.Close();
    qryRepresentante.ParamByName(QStringLiteral("ID_ENTIDADE")).SetAsInteger(entidade.IdEntidade());
    qryRepresentante.Open();
    tipoComissaoAnterior_ = qryRepresentante.FieldByName(QStringLiteral("ID_TIPO_COMISSAO")).Value();
    excluiuRegiao = false;
    alterado = false;
    abreCriterios();
    abreFaixas();
}

void CadastroRepresentante::abreFaixas()
{
    qryFaixas.Close();
    const Variant tipo = qryRepresentante.FieldByName(QStringLiteral("ID_TIPO_COMISSAO")).Value();
    qryFaixas.ParamByName(QStringLiteral("ID_TIPO_COMISSAO")).SetValue(tipo);
    qryFaixas.Open();
}

void CadastroRepresentante::abreCriterios()
{
    qryCriterio.Close();
    qryCriterio.ParamByName(QStringLiteral("CODIGO_REPRESENTANTE")).SetValue(Variant(Codigo()));
    qryCriterio.Open();
}

bool CadastroRepresentante::EmEdicao() const
{
    return qryRepresentante.State() == db::DataSetState::Edit || qryRepresentante.State() == db::DataSetState::Insert;
}

void CadastroRepresentante::Edita()
{
    if (EmEdicao())
        return;
    if (qryRepresentante.IsEmpty())
        qryRepresentante.Append();
    else
        qryRepresentante.Edit();
    alterado = true;
}

double CadastroRepresentante::Codigo() const
{
    return qryRepresentante.Active() ? qryRepresentante.FieldByName(QStringLiteral("CODIGO_REPRESENTANTE")).AsFloat() : 0;
}

void CadastroRepresentante::aoNovo()
{
    for (const Padrao& p : kPadroes)
        qryRepresentante.FieldByName(QLatin1String(p.coluna))
            .SetValue(p.texto ? Variant(QString::fromLatin1(p.texto)) : Variant(p.numero));
    guardadosNovos_.clear();
    for (const char* c : kGuardados)
        guardadosNovos_ << qryRepresentante.FieldByName(QLatin1String(c)).AsString();
}

bool CadastroRepresentante::EquipeVisivel() const
{
    const QString tipo = qryRepresentante.FieldByName(QStringLiteral("TIPO_AGENTE")).AsString();
    return tipo == u"G" || tipo == u"S";
}

bool CadastroRepresentante::MudaTipoAgente(const QString& tipo)
{
    const auto campo = [this](const char* nome) -> db::Field& { return qryRepresentante.FieldByName(QLatin1String(nome)); };
    if (tipo != u"G" && tipo != u"S") {
        if (campo("RECEBE_COMISSAO_EQUIPE").AsInteger() == 1) {
            mostra(Recusa{QStringLiteral("Não é Permitido alterar o Tipo do Agente quando o Parâmetro \"Recebe Comissão "
                                         "por Equipe\" estiver marcado. !"),
                          TipoMensagem::Aviso, {}});
            return false;
        }
        if (campo("ID_TIPO_COMISSAO_EQUIPE").AsInteger() != 0) {
            mostra(Recusa{QStringLiteral("Não é Permitido alterar o Tipo do Agente quando o Parâmetro \"Tipo Comissão\" "
                                         "do grupo \"Recebe Comissão por Equipe\" for informado. !"),
                          TipoMensagem::Aviso, {}});
            return false;
        }
    }
    Edita();
    campo("TIPO_AGENTE").SetAsString(tipo);
    return true;
}

bool CadastroRepresentante::HabilitaComissaoEquipe(int recebe)
{
    if (recebe != 1 && EmEdicao() && qryRepresentante.FieldByName(QStringLiteral("ID_TIPO_COMISSAO_EQUIPE")).AsInteger() != 0) {
        qryRepresentante.FieldByName(QStringLiteral("ID_TIPO_COMISSAO_EQUIPE")).Clear();
        qryRepresentante.FieldByName(QStringLiteral("DESCRICAO_TIPO_COMISSAO_EQUIPE")).Clear();
    }
    return recebe == 1;
}

std::optional<Recusa> CadastroRepresentante::SaidaTipoComissao()
{
    const db::Field& tipo = qryRepresentante.FieldByName(QStringLiteral("ID_TIPO_COMISSAO"));
    if (!EmEdicao() || tipo.IsNull())
        return std::nullopt;
    db::Query q(QStringLiteral("Data_Base"));
    q.SQL().SetText(QStringLiteral("SELECT DESCRICAO, COMISSAO_FIXA, COMISSAO_VARIAVEL, FATURAMENTO, LIQUIDACAO FROM "
                                   "TORKA_FIN.TIPO_COMISSAO WHERE ID_TIPO_COMISSAO = :ID"));
    q.ParamByName(QStringLiteral("ID")).SetValue(tipo.Value());
    q.Open();
    if (q.IsEmpty())
        return Recusa{QStringLiteral("Tipo de Comissão não Cadastrado !"), TipoMensagem::Erro,
                      QStringLiteral("ID_TIPO_COMISSAO")};
    qryRepresentante.FieldByName(QStringLiteral("DESCRICAO_TIPO_COMISSAO")).SetValue(q.Fields(0).Value());
    for (const char* c : {"COMISSAO_FIXA", "COMISSAO_VARIAVEL", "FATURAMENTO", "LIQUIDACAO"})
        qryRepresentante.FieldByName(QLatin1String(c)).SetValue(q.FieldByName(QLatin1String(c)).Value());
    abreFaixas();
    return std::nullopt;
}

std::optional<Recusa> CadastroRepresentante::SaidaTipoComissaoEquipe()
{
    if (!EmEdicao())
        return std::nullopt;
    db::Field& tipo = qryRepresentante.FieldByName(QStringLiteral("ID_TIPO_COMISSAO_EQUIPE"));
    db::Field& descricao = qryRepresentante.FieldByName(QStringLiteral("DESCRICAO_TIPO_COMISSAO_EQUIPE"));
    if (tipo.IsNull()) {
        descricao.Clear();
        return std::nullopt;
    }
    db::Query q(QStringLiteral("Data_Base"));
    q.SQL().SetText(QStringLiteral("SELECT DESCRICAO, COMPOSICAO FROM TORKA_FIN.TIPO_COMISSAO WHERE ID_TIPO_COMISSAO = :ID"));
    q.ParamByName(QStringLiteral("ID")).SetValue(tipo.Value());
    q.Open();
    if (q.IsEmpty())
        return Recusa{QStringLiteral("Tipo de Comissão não Cadastrado !"), TipoMensagem::Erro,
                      QStringLiteral("ID_TIPO_COMISSAO_EQUIPE")};
    descricao.SetValue(q.Fields(0).Value());
    qryRepresentante.FieldByName(QStringLiteral("COMPOSICAO")).SetValue(q.Fields(1).Value());
    return std::nullopt;
}

void CadastroRepresentante::SaidaTipoFechamento()
{
    const Variant id = qryRepresentante.FieldByName(QStringLiteral("ID_TIPO_FECHAMENTO_COMISSAO")).Value();
    if (EmEdicao() && !id.isNull())
        qryRepresentante.FieldByName(QStringLiteral("DESC_TIPO_FECHAMENTO_COMISSAO"))
            .SetValue(RetornaCampo(QStringLiteral("TORKA_FIN.TIPO_FECHAMENTO_COMISSAO"), QStringLiteral("DESCRICAO"),
                                   QStringLiteral("ID_TIPO_FECHAMENTO_COMISSAO"), {}, id));
}

void CadastroRepresentante::SaidaConta()
{
    if (EmEdicao())
        qryRepresentante.FieldByName(QStringLiteral("DESCRICAO_CONTA"))
            .SetValue(RetornaCampo(QStringLiteral("TORKA_FIS.CONTA_CONTABIL"), QStringLiteral("DESCRICAO"),
                                   QStringLiteral("CONTA"), QStringLiteral("ATIVA = 1"),
                                   qryRepresentante.FieldByName(QStringLiteral("NUMERO_CONTA")).Value()));
}

void CadastroRepresentante::SaidaObjetoCusto()
{
    if (EmEdicao())
        qryRepresentante.FieldByName(QStringLiteral("DESCRICAO_OBJ_CUSTO"))
            .SetValue(RetornaCampo(QStringLiteral("TORKA_GER.OBJETO_CUSTO"), QStringLiteral("DESCRICAO"),
                                   QStringLiteral("CODIGO_OBJETO_CUSTO"), {},
                                   qryRepresentante.FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO")).Value()));
}

QString CadastroRepresentante::NomeGerente() const
{
    const Variant gerente = qryRepresentante.FieldByName(QStringLiteral("CODIGO_GERENTE")).Value();
    if (gerente.isNull())
        return {};
    return Valor(QStringLiteral("SELECT RAZAO_SOCIAL FROM TORKA_FIN.REPRESENTANTE WHERE CODIGO_REPRESENTANTE = :CODIGO AND "
                                "TIPO_AGENTE IN ('S', 'G')"),
                 {{"CODIGO", gerente}})
        .AsString();
}

void CadastroRepresentante::DefineSenhaPocket(const QString& senha)
{
    Edita();
    db::Field& campo = qryRepresentante.FieldByName(QStringLiteral("SENHA_POCKET"));
    if (senha.isEmpty()) {
        campo.Clear();
        return;
    }
    const QString sal = QString::number(QRandomGenerator::system()->generate64(), 16);
    campo.SetAsString(HashSenha(sal, senha));
}

bool CadastroRepresentante::SenhaPocketConfere(const QString& senha) const
{
    const QString guardada = qryRepresentante.FieldByName(QStringLiteral("SENHA_POCKET")).AsString();
    const QStringList partes = guardada.split(u'$');
    return partes.size() == 3 && partes[0] == u"s1" && HashSenha(partes[1], senha) == guardada;
}

std::optional<Recusa> CadastroRepresentante::verifica()
{
    const auto campo = [this](const char* nome) -> db::Field& { return qryRepresentante.FieldByName(QLatin1String(nome)); };
    const bool insere = qryRepresentante.State() == db::DataSetState::Insert;
    for (std::size_t i = 0; i < std::size(kGuardados); ++i) {
        const db::Field& f = campo(kGuardados[i]);
        const QString antes = insere ? (i < std::size_t(guardadosNovos_.size()) ? guardadosNovos_[int(i)] : QString())
                                     : f.OldValue().AsString();
        if (f.AsString() != antes) {
            if (auto r = SemPermissaoManutencaoAgente())
                return r;
            break;
        }
    }
    if (EquipeVisivel()) {
        if (campo("RECEBE_COMISSAO_EQUIPE").AsInteger() == 1) {
            if (campo("ID_TIPO_COMISSAO_EQUIPE").AsString().trimmed().isEmpty())
                return Recusa{QStringLiteral("É necessário informar o Tipo de Comissão referente a Comissão por Equipe!"),
                              TipoMensagem::Aviso, QStringLiteral("ID_TIPO_COMISSAO_EQUIPE")};
            const QString composicao =
                Valor(QStringLiteral("SELECT COMPOSICAO FROM TORKA_FIN.TIPO_COMISSAO WHERE ID_TIPO_COMISSAO = :ID"),
                      {{"ID", campo("ID_TIPO_COMISSAO_EQUIPE").Value()}})
                    .AsString();
            if (composicao != u"S")
                return Recusa{QStringLiteral("O Tipo Comissão por Equipe informado não é do Tipo Método Apuração Padrão! "
                                             "Informe outro Tipo Comissão que seja do Tipo Método Apuração Padrão."),
                              TipoMensagem::Aviso, QStringLiteral("ID_TIPO_COMISSAO_EQUIPE")};
        }
    } else {
        campo("RECEBE_COMISSAO_EQUIPE").SetValue(Variant(0));
        campo("ID_TIPO_COMISSAO_EQUIPE").Clear();
    }
    if (!campo("ID_TIPO_COMISSAO_EQUIPE").IsNull() && campo("RECEBE_COMISSAO_EQUIPE").AsInteger() != 1)
        return Recusa{QStringLiteral("É necessário marcar o parâmetro \"Recebe Comissão por Equipe\" quando o \"Tipo "
                                     "Comissão\" for informado!"),
                      TipoMensagem::Aviso, QStringLiteral("RECEBE_COMISSAO_EQUIPE")};
    if (!campo("CODIGO_GERENTE").IsNull() &&
        Valor(QStringLiteral("SELECT 1 FROM TORKA_FIN.REPRESENTANTE WHERE CODIGO_REPRESENTANTE = :CODIGO AND TIPO_AGENTE IN "
                             "('S', 'G')"),
              {{"CODIGO", campo("CODIGO_GERENTE").Value()}})
            .isNull())
        return Recusa{QStringLiteral("ATENÇÃO: O Gerente deve ser um Agente do Tipo \"Supervisor\" ou \"Gerente\""),
                      TipoMensagem::Aviso, QStringLiteral("CODIGO_GERENTE")};
    if (campo("NUMERO_CONTA").IsNull()) {
        campo("CODIGO_CONTA_CONTABIL").Clear();
    } else {
        db::Query q(QStringLiteral("Data_Base"));
        q.SQL().SetText(QStringLiteral("SELECT CODIGO_CONTA_CONTABIL, NVL(ATIVA, 0), "
                                       "TORKA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CODIGO_CONTA_CONTABIL) FROM "
                                       "TORKA_FIS.CONTA_CONTABIL WHERE CONTA = :CONTA"));
        q.ParamByName(QStringLiteral("CONTA")).SetValue(Variant(campo("NUMERO_CONTA").AsFloat()));
        q.Open();
        if (q.IsEmpty())
            return Recusa{QStringLiteral("Conta Contábil não cadastrada!"), TipoMensagem::Erro,
                          QStringLiteral("NUMERO_CONTA")};
        if (q.Fields(1).AsInteger() == 0)
            return Recusa{QStringLiteral("Conta Contábil informada está desativada!"), TipoMensagem::Erro,
                          QStringLiteral("NUMERO_CONTA")};
        if (q.Fields(2).AsFloat() > 0)
            return Recusa{QStringLiteral("A conta contábil não é do último nível !"), TipoMensagem::Erro,
                          QStringLiteral("NUMERO_CONTA")};
        campo("CODIGO_CONTA_CONTABIL").SetValue(q.Fields(0).Value());
    }
    if (campo("ID_TIPO_COMISSAO").AsFloat() != tipoComissaoAnterior_.AsFloat()) {
        campo("DATA_ALTERACAO_TIPO_COMISSAO").SetValue(Variant(DataServidor()));
        campo("USUARIO_ALTERA_TIPO_COMISSAO").SetAsString(RetornaUsuario());
    }
    return std::nullopt;
}

void CadastroRepresentante::antesGravar()
{
    if (auto r = verifica()) {
        mostra(*r);
        throw EAbort();
    }
}

double CadastroRepresentante::proximoCodigo(double codigoEntidade) const
{
    if (Valor(QStringLiteral("SELECT 1 FROM TORKA_FIN.REPRESENTANTE WHERE CODIGO_REPRESENTANTE = :CODIGO"),
              {{"CODIGO", Variant(codigoEntidade)}})
            .isNull())
        return codigoEntidade;
    return Valor(QStringLiteral("SELECT NVL(MAX(CODIGO_REPRESENTANTE), 0) + 1 FROM TORKA_FIN.REPRESENTANTE"), {}).AsFloat();
}

bool CadastroRepresentante::GravaRepresentante()
{
    TEntidade e;
    entidade.PegaDadosEntidade(e);
    Edita();
    const auto campo = [this](const char* nome) -> db::Field& { return qryRepresentante.FieldByName(QLatin1String(nome)); };
    const bool novoCodigo = campo("CODIGO_REPRESENTANTE").IsNull();
    if (novoCodigo)
        campo("CODIGO_REPRESENTANTE").SetValue(Variant(proximoCodigo(e.CodigoEntidade)));
    const std::pair<const char*, const QString*> copia[] = {
        {"TIPO_PESSOA", &e.TipoPessoa}, {"CGC_CPF", &e.CGC},        {"INSCRICAO_ESTADUAL_RG", &e.IE},
        {"RAZAO_SOCIAL", &e.Nome},      {"NOME_FANTASIA", &e.Fantasia}, {"CEP", &e.CEP},
        {"ENDERECO", &e.Endereco},      {"NUMERO", &e.Numero},      {"BAIRRO", &e.Bairro},
        {"CIDADE", &e.Cidade},          {"UF", &e.UF},              {"CAIXA_POSTAL", &e.CaixaPostal},
        {"E_MAIL", &e.EMail},           {"FONE", &e.Fone},          {"FAX", &e.FAX},
        {"FONE_CELULAR", &e.Celular},
    };
    for (const auto& [coluna, valor] : copia)
        campo(coluna).SetAsString(*valor);
    campo("TIPO_PESSOA").SetAsString(e.TipoPessoa.left(1));
    if (!GravaPapel(entidade, qryRepresentante, Papel::Representante, e))
        return false;
    alterado = true;
    // The lists follow a code given now (the current criterion stays current otherwise).
    if (novoCodigo)
        abreCriterios();
    return true;
}

bool CadastroRepresentante::SalvaAntes()
{
    if (EmEdicao() && !GravaRepresentante())
        return false;
    if (Codigo() == 0) {
        mostra(Recusa{QStringLiteral("Grave os dados do Agente antes de alterar as suas listas!"), TipoMensagem::Informacao,
                      {}});
        return false;
    }
    Edita();
    return true;
}

bool CadastroRepresentante::GravaAgrupamento(int tipo)
{
    if (tipo != 0 && tipo != 1)
        return false;
    if (!SalvaAntes())
        return false;
    entidade.GaranteTransacao();
    Executa(QStringLiteral("BEGIN UPDATE TORKA_VEN.AGRUPAMENTO_AGENTE SET TIPO_AGRUPAMENTO = :TIPO WHERE "
                           "CODIGO_REPRESENTANTE = :CODIGO; IF SQL%ROWCOUNT = 0 THEN INSERT INTO TORKA_VEN.AGRUPAMENTO_AGENTE "
                           "(ID_AGRUPAMENTO_AGENTE, CODIGO_REPRESENTANTE, TIPO_AGRUPAMENTO) VALUES "
                           "(TORKA_VEN.SQ_AGRUPAMENTO_AGENTE.NEXTVAL, :CODIGO, :TIPO); END IF; END;"),
            {{"TIPO", Variant(tipo)}, {"CODIGO", Variant(Codigo())}});
    return true;
}

int CadastroRepresentante::Agrupamento() const
{
    const Variant v = Valor(QStringLiteral("SELECT TIPO_AGRUPAMENTO FROM TORKA_VEN.AGRUPAMENTO_AGENTE WHERE "
                                           "CODIGO_REPRESENTANTE = :CODIGO"),
                            {{"CODIGO", Variant(Codigo())}});
    return v.isNull() ? -1 : v.AsInteger();
}

bool CadastroRepresentante::NovoCriterio()
{
    if (!SalvaAntes())
        return false;
    abreCriterios();
    qryCriterio.Append();
    return true;
}

bool CadastroRepresentante::gravaCriterio(void (db::Query::*muda)())
{
    try {
        if (muda == &db::Query::Delete)
            ExcluiNaTransacao(entidade, qryCriterio);
        else
            GravaNaTransacao(entidade, qryCriterio);
    } catch (const EAbort&) {
        return false;
    }
    alterado = true;
    abreCriterios();
    return true;
}

bool CadastroRepresentante::GravaCriterio() { return gravaCriterio(&db::Query::Post); }

bool CadastroRepresentante::ExcluiCriterio()
{
    if (qryCriterio.IsEmpty() || !SalvaAntes())
        return false;
    return gravaCriterio(&db::Query::Delete);
}

void CadastroRepresentante::SaidaCriterio(const QString& nome)
{
    const auto campo = [this](const char* n) -> db::Field& { return qryCriterio.FieldByName(QLatin1String(n)); };
    const Variant codigo = qryCriterio.FieldByName(nome).Value();
    if (codigo.isNull())
        return;
    const auto busca = [&](const char* tabela, const char* colunas, const char* chave) {
        return RetornaRegistro(QLatin1String(tabela), QLatin1String(colunas), QLatin1String(chave), {}, codigo);
    };
    if (nome == u"CODIGO_ESPECIE") {
        auto r = busca("TORKA_FIN.ESPECIE_TITULO", "SEQUENCIAL_ESPECIE_TITULO, DESCRICAO_ESPECIE_TITULO", "CODIGO_ESPECIE");
        campo("SEQUENCIAL_ESPECIE_TITULO").SetValue(r ? Variant(r->Items(0).AsFloat()) : Variant());
        campo("DESCRICAO").SetValue(r ? r->Items(1).Value() : Variant());
    } else if (nome == u"CODIGO_ENTIDADE") {
        auto r = busca("TORKA_VEN.ENTIDADE", "ID_ENTIDADE, NOME", "CODIGO_ENTIDADE");
        campo("ID_ENTIDADE").SetValue(r ? Variant(r->Items(0).AsFloat()) : Variant());
        campo("NOME").SetValue(r ? r->Items(1).Value() : Variant());
    } else if (nome == u"CODIGO_EMPRESA") {
        campo("EMPRESA").SetValue(RetornaCampo(QStringLiteral("TORKA_FIS.EMPRESA"), QStringLiteral("RAZAO_SOCIAL"),
                                               QStringLiteral("CODIGO_EMPRESA"), {}, codigo));
    }
}

std::optional<Recusa> CadastroRepresentante::VerificaFechamento() const
{
    db::Query soma(QStringLiteral("Data_Base"));
    soma.SQL().SetText(QStringLiteral("SELECT SUM(PERCENTUAL_PAGAMENTO) FROM TORKA_FIN.CRITERIO_PAGAMENTO_COMISSAO WHERE "
                                      "CODIGO_REPRESENTANTE = :CODIGO GROUP BY CODIGO_EMPRESA ORDER BY CODIGO_EMPRESA"));
    soma.ParamByName(QStringLiteral("CODIGO")).SetValue(Variant(Codigo()));
    soma.Open();
    for (; !soma.Eof(); soma.Next()) {
        const double total = std::round(soma.Fields(0).AsFloat() * 100) / 100;
        if (total > 100)
            return Recusa{QStringLiteral("O Percentual Pagamento não pode ser maior que 100%"), TipoMensagem::Informacao, {}};
        if (total < 100)
            return Recusa{QStringLiteral("O Percentual Pagamento não pode ser menor que 100%"), TipoMensagem::Informacao, {}};
    }
    if (!alterado && !EmEdicao())
        return std::nullopt;
    db::Query p(QStringLiteral("Data_Base"));
    p.SQL().SetText(QStringLiteral("SELECT NVL(REGIAO_VENDA_AGENTE, 0), NVL(AGRUPAMENTO_AGENTE, 0) FROM TORKA_VEN.PARAMETROS "
                                   "WHERE CODIGO_EMPRESA = :EMPRESA"));
    p.ParamByName(QStringLiteral("EMPRESA")).SetValue(RetornaEmpresa());
    p.Open();
    if (p.IsEmpty())
        return std::nullopt;
    TEntidade e;
    entidade.PegaDadosEntidade(e);
    const double codigo = Codigo() != 0 ? Codigo() : e.CodigoEntidade;
    if (p.Fields(0).AsInteger() == 1 && !excluiuRegiao &&
        Valor(QStringLiteral("SELECT 1 FROM TORKA_FIN.REGIAO_REPRESENTANTE RR JOIN TORKA_FIN.REGIAO_VENDA RV ON "
                             "RV.SEQUENCIAL_REGIAO_VENDA = RR.SEQUENCIAL_REGIAO_VENDA JOIN TORKA_FIN.SETOR_VENDA SV ON "
                             "SV.SEQUENCIAL_SETOR_VENDA = RV.SEQUENCIAL_SETOR_VENDA WHERE RR.CODIGO_REPRESENTANTE = :CODIGO "
                             "AND RR.SEQUENCIAL_REGIAO_REPRESENTANT > 0"),
              {{"CODIGO", Variant(codigo)}})
            .isNull())
        return Recusa{QStringLiteral("É necessário o Agente possuir um Setor/Região de Venda!!!"), TipoMensagem::Informacao, {}};
    if (p.Fields(1).AsInteger() == 1 &&
        Valor(QStringLiteral("SELECT 1 FROM TORKA_VEN.AGRUPAMENTO_AGENTE WHERE CODIGO_REPRESENTANTE = :CODIGO"),
              {{"CODIGO", Variant(codigo)}})
            .isNull())
        return Recusa{QStringLiteral("É necessário definir o Tipo do Agente (Atacado ou Varejo)!!!"),
                      TipoMensagem::Informacao, {}};
    return std::nullopt;
}

} // namespace torka::registry
