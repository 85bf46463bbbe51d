#include "registry/entities/workers/PesquisasFuncionario.h"

#include "platform/db/Field.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"

#include <QStringList>

namespace torka::registry {

namespace {

// clang-format off
constexpr ConsultaFuncionario kConsultas[] = {
    // campo, tabela, chave, descricao, destino, extra, lista, resultado, porPalavra, filtro, sempre, idPorCodigo
    {"CODIGO_EMPRESA", "TORKA_FIS.EMPRESA", "CODIGO_EMPRESA", "RAZAO_SOCIAL", "RAZAO_SOCIAL_EMPRESA", nullptr,
     "RAZAO_SOCIAL \"Razão Social\", CODIGO_EMPRESA \"Código\"", 2, false, 1, false, nullptr},
    {"CODIGO_OBJETO_CUSTO", "TORKA_GER.OBJETO_CUSTO", "CODIGO_OBJETO_CUSTO", "DESCRICAO", "DESCRICAO_OBJETO_CUSTO", nullptr,
     "DESCRICAO \"Descrição\", CODIGO_OBJETO_CUSTO \"Código\"", 2, true, 1, false, nullptr},
    {"USERNAME", nullptr, nullptr, nullptr, nullptr, nullptr, "U.NAME USERNAME, U.USER# USER_ID", 1, true, 1, false, nullptr},
    {"NUMERO_CONTA", "TORKA_FIS.CONTA_CONTABIL", "CONTA", "DESCRICAO", "DESCRICAO_CONTA", nullptr,
     "C.DESCRICAO \"Descrição\", C.CONTA \"Conta\", C.CLASSIFICACAO \"Classificação\", C.CODIGO_CONTA_CONTABIL \"Código\"",
     2, true, 1, false, nullptr},
    {"CODIGO_FUNCAO", "TORKA_RH.FUNCAO", "CODIGO_FUNCAO", "DESCRICAO", "DESCRICAO_FUNCAO", nullptr,
     "DESCRICAO \"Descrição\", CODIGO_FUNCAO \"Código\"", 2, true, 1, false, nullptr},
    {"UF_EMISSAO_RG", "TORKA_MAT.ESTADO", "UF", "NOME", nullptr, nullptr, "NOME \"Nome\", UF \"U.F.\"", 2, true, 1, false, nullptr},
    {"ID_SEGURADORA", "TORKA_FIS.SEGURADORA", "ID_SEGURADORA", "NOME", "NOME_SEGURADORA", nullptr,
     "ID_SEGURADORA \"Código\", NOME \"Nome\"", 1, true, 2, true, nullptr},
    // The outside worker's personal data and documents.
    {"UF_NASCIMENTO", "TORKA_MAT.ESTADO", "UF", "NOME", nullptr, nullptr, "NOME \"Nome\", UF \"U.F.\"", 2, true, 1, false, nullptr},
    {"CODIGO_NACIONALIDADE", "TORKA_RH.NACIONALIDADE", "CODIGO_NACIONALIDADE", "DESCRICAO", "DESCRICAO_NACIONALIDADE", nullptr,
     "DESCRICAO \"Descrição\", CODIGO_NACIONALIDADE \"Código\"", 2, true, 1, false, nullptr},
    {"CODIGO_ESTADO_CIVIL", "TORKA_RH.ESTADO_CIVIL", "CODIGO_ESTADO_CIVIL", "DESCRICAO", "DESCRICAO_ESTADO_CIVIL", nullptr,
     "DESCRICAO \"Descrição\", CODIGO_ESTADO_CIVIL \"Código\"", 2, true, 1, false, nullptr},
    {"CODIGO_NACIONALIDADE_MAE", "TORKA_RH.NACIONALIDADE", "CODIGO_NACIONALIDADE", "DESCRICAO", "DESCRICAO_NACIONALIDADE_MAE", nullptr,
     "DESCRICAO \"Descrição\", CODIGO_NACIONALIDADE \"Código\"", 2, true, 1, false, nullptr},
    {"CODIGO_NACIONALIDADE_PAI", "TORKA_RH.NACIONALIDADE", "CODIGO_NACIONALIDADE", "DESCRICAO", "DESCRICAO_NACIONALIDADE_PAI", nullptr,
     "DESCRICAO \"Descrição\", CODIGO_NACIONALIDADE \"Código\"", 2, true, 1, false, nullptr},
    {"CODIGO_COR_RACA", "TORKA_RH.COR_RACA", "CODIGO_COR_RACA", "DESCRICAO", "DESCRICAO_COR_RACA", nullptr,
     "DESCRICAO \"Descrição\", CODIGO_COR_RACA \"Código\"", 2, true, 1, false, nullptr},
    {"UF_EMISSAO_CARTEIRA", "TORKA_MAT.ESTADO", "UF", "NOME", nullptr, nullptr, "NOME \"Nome\", UF \"U.F.\"", 2, true, 1, false,
     nullptr},
    {"CODIGO_BANCO_FGTS", "TORKA_FIN.BANCO", "CODIGO_BANCO", "NOME", "NOME_BANCO_FGTS", nullptr,
     "NOME \"Nome\", CODIGO_BANCO \"Código\"", 2, true, 1, false, nullptr},
    // The payroll's "Identificação" and "Admissão".
    {"ID_TIPO_FOLHA", "TORKA_RH.TIPO_FOLHA", "ID_TIPO_FOLHA", "DESCRICAO", "DESCRICAO_TIPO_FOLHA", nullptr,
     "DESCRICAO \"Descrição\", ID_TIPO_FOLHA \"Código\"", 2, true, 1, false, nullptr},
    {"ID_SINDICATO", "TORKA_RH.SINDICATO", "ID_SINDICATO", "NOME", "NOME_SINDICATO", nullptr,
     "NOME \"Nome\", ID_SINDICATO \"Código\"", 2, true, 1, false, nullptr},
    {"ID_TIPO_FUNCIONARIO", "TORKA_RH.TIPO_FUNCIONARIO", "ID_TIPO_FUNCIONARIO", "DESCRICAO", "DESCRICAO_TIPO_FUNCIONARIO", nullptr,
     "DESCRICAO \"Descrição\", ID_TIPO_FUNCIONARIO \"Código\"", 2, true, 1, false, nullptr},
    {"ID_CARGO", "TORKA_RH.CARGO", "ID_CARGO", "DESCRICAO", "DESCRICAO_CARGO", "NUMERO_CBO",
     "DESCRICAO \"Descrição\", ID_CARGO \"Código\"", 2, true, 1, false, nullptr},
    {"ID_HORARIO_TRABALHO", "TORKA_RH.HORARIO_TRABALHO", "ID_HORARIO_TRABALHO", "DESCRICAO", "DESCRICAO_HORARIO_TRABALHO", nullptr,
     "DESCRICAO \"Descrição\", ID_HORARIO_TRABALHO \"Código\"", 2, true, 1, false, nullptr},
    {"CODIGO_GRAU_INSTRUCAO", "TORKA_RH.GRAU_INSTRUCAO", "CODIGO_GRAU_INSTRUCAO", "DESCRICAO", "DESCRICAO_GRAU_INSTRUCAO", nullptr,
     "DESCRICAO \"Descrição\", CODIGO_GRAU_INSTRUCAO \"Código\"", 2, true, 1, false, nullptr},
    {"ID_TIPO_PAGAMENTO", "TORKA_RH.TIPO_PAGAMENTO", "ID_TIPO_PAGAMENTO", "DESCRICAO", "DESCRICAO_TIPO_PAGAMENTO", nullptr,
     "DESCRICAO \"Descrição\", ID_TIPO_PAGAMENTO \"Código\"", 2, true, 1, false, nullptr},
    {"CODIGO_BANCO", "TORKA_FIN.BANCO", "CODIGO_BANCO", "NOME", "NOME_BANCO", nullptr, "NOME \"Nome\", CODIGO_BANCO \"Código\"", 2,
     true, 1, false, nullptr},
    {"CODIGO_VINCULO_EMPREGATICIO", "TORKA_RH.VINCULO_EMPREGATICIO", "CODIGO_VINCULO_EMPREGATICIO", "DESCRICAO",
     "DESCRICAO_VINCULO_EMPREGATICIO", nullptr, "DESCRICAO \"Nome\", CODIGO_VINCULO_EMPREGATICIO \"Código\"", 2, true, 1, false,
     nullptr},
    {"ID_JORNADA_TRABALHO", "TORKA_RH.JORNADA_TRABALHO", "ID_JORNADA_TRABALHO", "DESCRICAO", "DESCRICAO_JORNADA_TRABALHO", nullptr,
     "DESCRICAO \"Descrição\", ID_JORNADA_TRABALHO \"Código\"", 2, true, 1, false, nullptr},
    {"CODIGO_FPAS", "TORKA_RH.FPAS", "CODIGO_FPAS", "DESCRICAO", "DESCRICAO_FPAS", nullptr,
     "CODIGO_FPAS \"Código\", DESCRICAO \"Descrição\"", 1, false, 1, true, nullptr},
    {"ID_PLANO_SAUDE", "TORKA_RH.PLANO_SAUDE", "ID_PLANO_SAUDE", "DESCRICAO", "DESCRICAO_PLANO_SAUDE", nullptr,
     "DESCRICAO \"Descrição\", ID_PLANO_SAUDE \"Código\"", 2, true, 1, false, nullptr},
    {"CODIGO_OCORRENCIA_SEFIP", "TORKA_RH.OCORRENCIA_SEFIP", "CODIGO", "DESCRICAO", "DESCRICAO_OCORRENCIA_SEFIP", nullptr,
     "CODIGO \"Código\", DESCRICAO \"Descrição\"", 1, true, 2, false, nullptr},
    {"ID_CATEGORIA_TRABALHADOR", "TORKA_RH.CATEGORIA_TRABALHADOR", "ID_CATEGORIA_TRABALHADOR", "DESCRICAO", "DESCRICAO_CATEGORIA",
     nullptr, "DESCRICAO \"Descrição\", CODIGO_CATEGORIA \"Código\", ID_CATEGORIA_TRABALHADOR \"Chave\"", 3, true, 1, false,
     nullptr},
    {"ID_CAGED_ADMISSAO", "TORKA_RH.CAGED", "ID_CAGED", "DESCRICAO", "DESCRICAO_CAGEDA", nullptr,
     "CODIGO \"Código\", DESCRICAO \"Descrição\"", 1, true, 2, false, "CODIGO"},
};

// A code column of the worker query and the id column of the row it stands for.
struct Conversao {
    const char* codigo;      // the query's code column
    const char* id;          // the row's id column
    const char* tabela;
    const char* colunaCodigo;
    const char* colunaId;
    bool naGravacao;         // turned into the id by the save (SEFIP has a refusal of its own)
};
constexpr Conversao kConversoes[] = {
    {"CODIGO_FPAS", "ID_FPAS", "TORKA_RH.FPAS", "CODIGO_FPAS", "ID_FPAS", true},
    {"CODIGO_ESTADO_CIVIL", "ID_ESTADO_CIVIL", "TORKA_RH.ESTADO_CIVIL", "CODIGO_ESTADO_CIVIL", "ID_ESTADO_CIVIL", true},
    {"CODIGO_NACIONALIDADE", "ID_NACIONALIDADE", "TORKA_RH.NACIONALIDADE", "CODIGO_NACIONALIDADE", "ID_NACIONALIDADE", true},
    {"CODIGO_NACIONALIDADE_PAI", "ID_NACIONALIDADE_PAI", "TORKA_RH.NACIONALIDADE", "CODIGO_NACIONALIDADE", "ID_NACIONALIDADE", true},
    {"CODIGO_NACIONALIDADE_MAE", "ID_NACIONALIDADE_MAE", "TORKA_RH.NACIONALIDADE", "CODIGO_NACIONALIDADE", "ID_NACIONALIDADE", true},
    {"CODIGO_COR_RACA", "ID_COR_RACA", "TORKA_RH.COR_RACA", "CODIGO_COR_RACA", "ID_COR_RACA", true},
    {"CODIGO_VINCULO_EMPREGATICIO", "ID_VINCULO_EMPREGATICIO", "TORKA_RH.VINCULO_EMPREGATICIO", "CODIGO_VINCULO_EMPREGATICIO",
     "ID_VINCULO_EMPREGATICIO", true},
    {"CODIGO_GRAU_INSTRUCAO", "ID_GRAU_INSTRUCAO", "TORKA_RH.GRAU_INSTRUCAO", "CODIGO_GRAU_INSTRUCAO", "ID_GRAU_INSTRUCAO", true},
    {"CODIGO_OCORRENCIA_SEFIP", "ID_OCORRENCIA_SEFIP", "TORKA_RH.OCORRENCIA_SEFIP", "CODIGO", "ID_OCORRENCIA_SEFIP", false},
};
// clang-format on

const Conversao* ConversaoDoCodigo(const char* codigo)
{
    for (const Conversao& c : kConversoes)
        if (QLatin1String(c.codigo) == QLatin1String(codigo))
            return &c;
    return nullptr;
}

Variant Primeiro(const QString& sql, const Variant& valor) { return PrimeiroValor(sql, {{"VALOR", valor}}); }

} // namespace

Variant PrimeiroValor(const QString& sql, std::initializer_list<std::pair<const char*, Variant>> params)
{
    db::Query q(QStringLiteral("Data_Base"));
    q.SQL().SetText(sql);
    for (const auto& [nome, valor] : params)
        q.ParamByName(QLatin1String(nome)).SetValue(valor);
    q.Open();
    return q.IsEmpty() ? Variant() : q.Fields(0).Value();
}

std::span<const ConsultaFuncionario> ConsultasFuncionario() { return kConsultas; }

const ConsultaFuncionario* ConsultaDoCampo(const QString& campo)
{
    for (const ConsultaFuncionario& c : kConsultas)
        if (campo == QLatin1String(c.campo))
            return &c;
    return nullptr;
}

QString ColunasDescricaoFuncionario()
{
    QStringList colunas;
    // The codes shown for the rows' ids.
    for (const Conversao& c : kConversoes)
        colunas << QStringLiteral("(SELECT T.%1 FROM %2 T WHERE T.%3 = F.%4) %5")
                       .arg(QLatin1String(c.colunaCodigo), QLatin1String(c.tabela), QLatin1String(c.colunaId),
                            QLatin1String(c.id), QLatin1String(c.codigo));
    // The ledger account is stored by its key and typed by its number.
    colunas << QStringLiteral("(SELECT T.CONTA FROM TORKA_FIS.CONTA_CONTABIL T WHERE T.CODIGO_CONTA_CONTABIL = F.CONTA_CONTABIL) "
                              "NUMERO_CONTA")
            << QStringLiteral("(SELECT T.DESCRICAO FROM TORKA_FIS.CONTA_CONTABIL T WHERE T.CODIGO_CONTA_CONTABIL = "
                              "F.CONTA_CONTABIL) DESCRICAO_CONTA");
    // The entity's identity card, shown with the outside worker's documents.
    colunas << QStringLiteral("(SELECT E.RG_INSCRICAO FROM TORKA_VEN.ENTIDADE E WHERE E.ID_ENTIDADE = F.ID_ENTIDADE) RG_INSCRICAO");
    // The transport block's state, shown on the outside worker's block history.
    colunas << QStringLiteral("DECODE(F.SITUACAO_BLOQUEIO, 'D', 'Desbloqueado', 'Bloqueado') DESCRICAO_BLOQUEIO");
    for (const ConsultaFuncionario& c : kConsultas) {
        if (!c.destino || QLatin1String(c.campo) == QLatin1String("CODIGO_EMPRESA") ||
            QLatin1String(c.campo) == QLatin1String("NUMERO_CONTA"))
            continue;
        const Conversao* conversao = ConversaoDoCodigo(c.campo);
        // A code field is joined by the row's id; the others by the field's own value.
        const QString junta = conversao ? QStringLiteral("T.%1 = F.%2").arg(QLatin1String(conversao->colunaId), QLatin1String(conversao->id))
                                        : QStringLiteral("T.%1 = F.%2").arg(QLatin1String(c.chave), QLatin1String(c.campo));
        colunas << QStringLiteral("(SELECT T.%1 FROM %2 T WHERE %3) %4")
                       .arg(QLatin1String(c.descricao), QLatin1String(c.tabela), junta, QLatin1String(c.destino));
        if (c.extra)
            colunas << QStringLiteral("(SELECT T.%1 FROM %2 T WHERE %3) %1").arg(QLatin1String(c.extra), QLatin1String(c.tabela), junta);
    }
    return colunas.join(QStringLiteral(", "));
}

forms::PedidoPesquisa PesquisaDoCampo(const ConsultaFuncionario& c, int codigoFuncionario, int empresa)
{
    const QString campo = QLatin1String(c.campo);
    QString sql;
    if (campo == u"USERNAME") {
        sql = QStringLiteral("SELECT %1 FROM SYS.USER$ U WHERE U.TYPE# = 1 AND U.NAME <> 'TORKA' AND EXISTS (SELECT 1 FROM "
                             "SYS.SYSAUTH$ A, SYS.USER$ R WHERE A.GRANTEE# = U.USER# AND A.PRIVILEGE# = R.USER# AND R.NAME = "
                             "'TORKA_USER')")
                  .arg(QLatin1String(c.lista));
    } else if (campo == u"NUMERO_CONTA") {
        sql = QStringLiteral("SELECT %1 FROM TORKA_FIS.CONTA_CONTABIL C WHERE NVL(C.ATIVA, 1) <> 0 AND "
                             "TORKA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) = 0 AND (C.CODIGO_EMPRESA = %2 "
                             "OR C.CODIGO_EMPRESA IN (SELECT FI.CODIGO_EMPRESA FROM TORKA_FIS.FILIAL FI WHERE "
                             "FI.CODIGO_EMPRESA_FILIAL = %2))")
                  .arg(QLatin1String(c.lista))
                  .arg(empresa);
    } else {
        sql = QStringLiteral("SELECT %1 FROM %2").arg(QLatin1String(c.lista), QLatin1String(c.tabela));
        if (campo == u"CODIGO_OBJETO_CUSTO")
            sql += QStringLiteral(" WHERE ATIVO = 1 AND CODIGO_OBJETO_CUSTO NOT IN (SELECT OCF.CODIGO_OBJETO_CUSTO FROM "
                                  "TORKA_GER.OBJETO_CUSTO_FUNCIONARIO OCF WHERE OCF.CODIGO_FUNCIONARIO = %1)")
                       .arg(codigoFuncionario);
    }
    return forms::PedidoPesquisa{.SQL = sql,
                                 .ResultField = c.resultado,
                                 .DefaultField = c.filtro,
                                 .DefaultOperator = c.porPalavra ? 3 : 1,
                                 .Style = c.porPalavra ? forms::pgWordSearch : forms::pgSingle};
}

void PreencheDescricao(db::Dataset& funcionario, const ConsultaFuncionario& c)
{
    const db::DataSetState estado = funcionario.State();
    if (!c.tabela || (estado != db::DataSetState::Edit && estado != db::DataSetState::Insert))
        return;
    db::Field& campo = funcionario.FieldByName(QLatin1String(c.campo));
    if (c.idPorCodigo && !campo.IsNull()) {
        // The dialog returned the code (a text, whatever the field's type); the row keeps the id
        // of the row with that code.
        const Variant id = Primeiro(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :VALOR")
                                        .arg(QLatin1String(c.chave), QLatin1String(c.tabela), QLatin1String(c.idPorCodigo)),
                                    Variant(campo.AsString()));
        if (!id.isNull())
            campo.SetValue(id);
    }
    if (!c.destino || (campo.IsNull() && !c.sempre))
        return;
    const auto le = [&](const char* coluna) {
        return campo.IsNull() ? Variant()
                              : Primeiro(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :VALOR")
                                             .arg(QLatin1String(coluna), QLatin1String(c.tabela), QLatin1String(c.chave)),
                                         campo.Value());
    };
    funcionario.FieldByName(QLatin1String(c.destino)).SetValue(le(c.descricao));
    if (c.extra)
        funcionario.FieldByName(QLatin1String(c.extra)).SetValue(le(c.extra));
}

void ConverteCodigos(db::Dataset& funcionario)
{
    for (const Conversao& c : kConversoes) {
        if (!c.naGravacao)
            continue;
        const db::Field& codigo = funcionario.FieldByName(QLatin1String(c.codigo));
        funcionario.FieldByName(QLatin1String(c.id))
            .SetValue(codigo.IsNull() ? Variant()
                                      : Primeiro(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :VALOR")
                                                     .arg(QLatin1String(c.colunaId), QLatin1String(c.tabela),
                                                          QLatin1String(c.colunaCodigo)),
                                                 codigo.Value()));
    }
}

} // namespace torka::registry
