#include "registry/entities/workers/FolhaFuncionario.h"

#include "platform/db/Field.h"
#include "platform/values/DateTime.h"

namespace torka::registry {

namespace {

constexpr const char* kColunasFolha[] = {
    "ID_TIPO_FOLHA", "ID_SINDICATO", "ID_TIPO_FUNCIONARIO", "ID_CARGO", "ID_HORARIO_TRABALHO", "ID_GRAU_INSTRUCAO",
    "ID_TIPO_PAGAMENTO", "CODIGO_BANCO", "ID_VINCULO_EMPREGATICIO", "ID_JORNADA_TRABALHO", "ID_FPAS", "ID_PLANO_SAUDE",
    "ID_CATEGORIA_TRABALHADOR", "CODIGO_AGENCIA", "DIGITO_AGENCIA", "CONTA_BANCARIA", "DIGITO_CONTA_BANCARIA",
    "TIPO_CONTA", "ESTAGIARIO", "SALARIO", "ID_CAGED_ADMISSAO", "DIAS_PRIMEIRO_PERIODO", "DIAS_PRORROGACAO",
    "DATA_INICIO_EXPERIENCIA", "DATA_FINAL_EXPERIENCIA", "DATA_INICIO_PRORROGACAO", "DATA_FINAL_PRORROGACAO",
    "SALARIO_CONTRATUAL", "APRENDIZ", "CONTRIBUICAO_SINDICAL_ADMISSAO", "PERIODICIDADE_EXAME",
    "POSSUI_ADICIONAL_PERICULOSIDAD", "POSSUI_ADICIONAL_INSALUBRIDADE", "PERCENTUAL_INSALUBRIDADE",
    "CONTRIBUI_PREVIDENCIA", "CONTRIBUI_MENSALIDADE", "UTILIZA_VALE_TRANSPORTE", "RECEBE_CESTA_BASICA",
    "CARTAO_PONTO_AUTOMATICO", "UTILIZA_VALE_REFEICAO", "RECEBE_GRATIFICACAO_FUNCAO", "RECEBE_ADIANTAMENTO_SALARIAL",
    "RECEBE_HORA_EXTRA", "CONTRIBUI_CONFEDERATIVA", "CONTRIBUI_SINDICAL", "DATA_AVISO_PREVIO"};

struct Padrao {
    const char* coluna;
    int valor;
};
constexpr Padrao kPadroes[] = {
    {"ESTAGIARIO", 0}, {"DIAS_PRIMEIRO_PERIODO", 30}, {"APRENDIZ", 0}, {"CONTRIBUICAO_SINDICAL_ADMISSAO", 0},
    {"PERIODICIDADE_EXAME", 6}, {"POSSUI_ADICIONAL_PERICULOSIDAD", 0}, {"POSSUI_ADICIONAL_INSALUBRIDADE", 0},
    {"PERCENTUAL_INSALUBRIDADE", 0}, {"CONTRIBUI_PREVIDENCIA", 0}, {"CONTRIBUI_MENSALIDADE", 0},
    {"UTILIZA_VALE_TRANSPORTE", 0}, {"RECEBE_CESTA_BASICA", 0}, {"CARTAO_PONTO_AUTOMATICO", 0},
    {"UTILIZA_VALE_REFEICAO", 0}, {"RECEBE_GRATIFICACAO_FUNCAO", 0}, {"RECEBE_ADIANTAMENTO_SALARIAL", 1},
    {"RECEBE_HORA_EXTRA", 1}, {"CONTRIBUI_CONFEDERATIVA", 1}, {"CONTRIBUI_SINDICAL", 1}};

Variant Data(const QDate& d) { return d.isValid() ? Variant(DateTime::fromQDate(d)) : Variant(); }

} // namespace

std::span<const char* const> ColunasFolha() { return kColunasFolha; }

void AplicaPadroesFolha(db::Dataset& funcionario)
{
    for (const Padrao& p : kPadroes)
        funcionario.FieldByName(QLatin1String(p.coluna)).SetValue(Variant(p.valor));
    funcionario.FieldByName(QStringLiteral("TIPO_CONTA")).SetValue(Variant(QStringLiteral("S")));
}

void CalculaProrrogacao(ContratoExperiencia& contrato, int diasPrimeiroPeriodo, int diasProrrogacao)
{
    contrato.diasProrrogacao = diasProrrogacao;
    if (diasProrrogacao > 0) {
        if (diasProrrogacao + diasPrimeiroPeriodo > kDiasMaximosExperiencia)
            contrato.diasProrrogacao = kDiasMaximosExperiencia - diasPrimeiroPeriodo;
        contrato.inicioProrrogacao = contrato.final.addDays(1);
        contrato.finalProrrogacao = contrato.inicioProrrogacao.addDays(contrato.diasProrrogacao - 1);
    }
    if (contrato.diasProrrogacao <= 0) {
        contrato.diasProrrogacao = 0;
        contrato.inicioProrrogacao = QDate();
        contrato.finalProrrogacao = QDate();
    }
}

ContratoExperiencia CalculaContrato(const QDate& admissao, int diasPrimeiroPeriodo, std::optional<int> diasProrrogacao)
{
    ContratoExperiencia c;
    c.inicio = admissao;
    c.final = admissao.addDays(diasPrimeiroPeriodo - 1);
    CalculaProrrogacao(c, diasPrimeiroPeriodo, diasProrrogacao.value_or(kDiasMaximosExperiencia - diasPrimeiroPeriodo));
    return c;
}

void AplicaContrato(db::Dataset& funcionario)
{
    const auto campo = [&](const char* nome) -> db::Field& { return funcionario.FieldByName(QLatin1String(nome)); };
    if (campo("DATA_ADMISSAO").IsNull())
        return;
    const db::Field& dias = campo("DIAS_PRORROGACAO");
    const ContratoExperiencia c =
        CalculaContrato(campo("DATA_ADMISSAO").Value().AsDateTime().toQDate(), campo("DIAS_PRIMEIRO_PERIODO").AsInteger(),
                        dias.IsNull() ? std::nullopt : std::optional<int>(dias.AsInteger()));
    campo("DATA_INICIO_EXPERIENCIA").SetValue(Data(c.inicio));
    campo("DATA_FINAL_EXPERIENCIA").SetValue(Data(c.final));
    campo("DIAS_PRORROGACAO").SetValue(Variant(c.diasProrrogacao));
    campo("DATA_INICIO_PRORROGACAO").SetValue(Data(c.inicioProrrogacao));
    campo("DATA_FINAL_PRORROGACAO").SetValue(Data(c.finalProrrogacao));
}

} // namespace torka::registry
