#include "registry/entities/clients/details/CobrancaCliente.h"

#include "core/U_TORKA.h"
#include "platform/db/Field.h"
#include "platform/db/Params.h"
#include "registry/entities/CadastroEntidade.h"
#include "registry/entities/clients/CadastroCliente.h"
#include "registry/entities/clients/details/Dialogos.h"
#include "registry/entities/clients/details/TabelasFilhas.h"


namespace torka::registry {

using namespace campos;

namespace {

QString Texto(const db::Dataset& q, const char* campo) { return q.FieldByName(QLatin1String(campo)).AsString(); }

// Whether another row of the client than the current one is its default in the table.
bool OutroPadrao(db::Query& q, const char* tabela, const char* chave, const char* coluna)
{
    db::Query c(q.DatabaseName());
    c.SQL().SetText(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE CODIGO_CLIENTE = :CODIGO_CLIENTE AND %2 = 1 AND %3 <> :CHAVE")
                        .arg(QLatin1String(tabela), QLatin1String(coluna), QLatin1String(chave)));
    c.ParamByName(QStringLiteral("CODIGO_CLIENTE")).SetValue(Campo(q, "CODIGO_CLIENTE").Value());
    c.ParamByName(QStringLiteral("CHAVE")).SetValue(Campo(q, chave).Value());
    c.Open();
    return c.Fields(0).AsInteger() > 0;
}

} // namespace

QString DescricaoTipoConsulta(const QString& tipo)
{
    static const std::pair<const char*, const char*> kTipos[] = {
        {"E", "Serasa"}, {"S", "SCI"}, {"P", "SPC"}, {"O", "Outras"}, {"Z", "Sefaz"}, {"B", "SCPC Boa Vista"},
    };
    for (const auto& [codigo, descricao] : kTipos)
        if (tipo == QLatin1String(codigo))
            return QString::fromUtf8(descricao);
    return {};
}

// ---- occurrences ---------------------------------------------------------------------------

OcorrenciasCliente::OcorrenciasCliente(CadastroEntidade& entidade) : lista(entidade, tabelas::Ocorrencias)
{
    lista.aoNovo = [](db::Dataset& q) {
        Campo(q, "DATA").SetValue(Variant(DataServidor()));
        Campo(q, "TIPO_OCORRENCIA").SetAsInteger(0);
        Campo(q, "TIPO_CONSULTA").SetAsString(QStringLiteral("O"));
        Campo(q, "BV_MOTIVO_OCORRENCIA").SetAsInteger(0);
    };
    lista.q.BeforePost = [this](db::Dataset&) { antesGravar(); };
}

void OcorrenciasCliente::antesGravar()
{
    db::Query& q = lista.q;
    Campo(q, "HISTORICO_REDUZIDO").SetAsString(Texto(q, "HISTORICO").left(250));
    const QString tipo = Texto(q, "TIPO_CONSULTA");
    Campo(q, "DESC_TIPO_CONSULTA").SetAsString(DescricaoTipoConsulta(tipo));
    const int motivo = Campo(q, "BV_MOTIVO_OCORRENCIA").AsInteger();
    if (tipo == u"B") {
        if (motivo == 0)
            RecusaEAborta(Aviso(QStringLiteral("Atenção! Quando o Tipo Ocorrência for \"SCPC Boa Vista\" o Motivo "
                                               "Ocorrência deve ser informado."),
                                QStringLiteral("BV_MOTIVO_OCORRENCIA")));
        Campo(q, "DESC_MOTIVO_OCORRENCIA")
            .SetValue(RetornaCampo(QStringLiteral("TORKA_FIN.V_MOTIVO_OCORRENCIA_SCPC_BV"),
                                   QStringLiteral("DESCRICAO_MOTIVO_OCORRENCIA"), QStringLiteral("CODIGO_MOTIVO_OCORRENCIA"),
                                   {}, Variant(motivo)));
    } else if (motivo > 0) {
        Campo(q, "BV_MOTIVO_OCORRENCIA").SetAsInteger(0);
        Campo(q, "DESC_MOTIVO_OCORRENCIA").SetValue(Variant());
    }
}

bool OcorrenciasCliente::HistoricoEditavel() const { return Texto(lista.q, "TIPO_CONSULTA") != u"Z"; }

void OcorrenciasCliente::Exclui()
{
    if (lista.q.IsEmpty())
        return;
    if (Texto(lista.q, "TIPO_CONSULTA") == u"Z") {
        MostraRecusa(Erro(QStringLiteral("Operação não Permitida! Não é possivel excluir uma ocorrência do Tipo "
                                         "Ocorrência Sefaz.")));
        return;
    }
    lista.ExcluiPerguntando();
}

void OcorrenciasCliente::AnexaArquivo()
{
    lista.AnexaArquivo(QStringLiteral("UPDATE TORKA_FIN.OCORRENCIA_CLIENTE SET ARQUIVO = NULL, ARQUIVO_OCORRENCIA = :ARQUIVO, "
                                      "NOME_ARQUIVO = :NOME WHERE SEQUENCIAL_OCORRENCIA_CLIENTE = :CHAVE"),
                       "NOME_ARQUIVO");
}

void OcorrenciasCliente::AbreAnexo()
{
    // A file stored as text by older versions is read from ARQUIVO.
    if (!lista.AbreArquivoGuardado(QStringLiteral("SELECT NOME_ARQUIVO, NVL(ARQUIVO_OCORRENCIA, ARQUIVO) FROM "
                                                  "TORKA_FIN.OCORRENCIA_CLIENTE WHERE SEQUENCIAL_OCORRENCIA_CLIENTE = :CHAVE")))
        MostraRecusa(Informacao(QStringLiteral("Não há aquivo em anexo! Verifique.")));
}

// ---- collection kinds ----------------------------------------------------------------------

EspeciesCobrancaCliente::EspeciesCobrancaCliente(CadastroEntidade& entidade) : lista(entidade, tabelas::EspeciesCobranca)
{
    lista.aoNovo = [](db::Dataset& q) { Campo(q, "PADRAO").SetAsInteger(0); };
    lista.q.BeforePost = [this](db::Dataset&) { antesGravar(); };
}

void EspeciesCobrancaCliente::EspecieSaida()
{
    db::Query& q = lista.q;
    auto especie = RetornaRegistro(QStringLiteral("TORKA_FIN.ESPECIE_COBRANCA"), QStringLiteral("DESCRICAO, TIPO"),
                                   QStringLiteral("ID_ESPECIE_COBRANCA"), {}, Campo(q, "ID_ESPECIE_COBRANCA").Value());
    const QString tipo = especie ? especie->ParamByName(QStringLiteral("TIPO")).AsString() : QString();
    Campo(q, "DESCRICAO_ESPECIE_COBRANCA").SetAsString(especie ? especie->ParamByName(QStringLiteral("DESCRICAO")).AsString()
                                                               : QString());
    Campo(q, "TIPO_COBRANCA").SetAsString(tipo == u"CO"   ? QStringLiteral("Cobrança")
                                          : tipo == u"CA" ? QStringLiteral("Carteira")
                                          : tipo == u"CH" ? QStringLiteral("Cheque-Pré")
                                                          : QStringLiteral("À Vista"));
}

void EspeciesCobrancaCliente::antesGravar()
{
    db::Query& q = lista.q;
    const bool padrao = Campo(q, "PADRAO").AsInteger() == 1;
    Campo(q, "PADRAO").SetAsInteger(padrao ? 1 : 0);
    Campo(q, "DESCRICAO_PADRAO").SetAsString(padrao ? QStringLiteral("Sim") : QStringLiteral("Não"));
    const Variant id = Campo(q, "ID_ESPECIE_COBRANCA").Value();
    auto especie = RetornaRegistro(QStringLiteral("TORKA_FIN.ESPECIE_COBRANCA"), QStringLiteral("DESCRICAO, PERMITE_PADRAO"),
                                   QStringLiteral("ID_ESPECIE_COBRANCA"), {}, id);
    const QString descricao = especie ? especie->ParamByName(QStringLiteral("DESCRICAO")).AsString() : QString();
    const bool permite = especie && especie->ParamByName(QStringLiteral("PERMITE_PADRAO")).AsString() == u"1";
    if (padrao && !permite)
        RecusaEAborta(Erro(QStringLiteral("A Espécie de cobrança %1 - %2, não possui permissão para ser utilizada como "
                                          "padrão! Por favor, verifique!")
                               .arg(id.AsString(), descricao),
                           QStringLiteral("ID_ESPECIE_COBRANCA")));
    if (padrao && OutroPadrao(q, "TORKA_FIN.ESPECIE_COBRANCA_CLIENTE", "ID_ESPECIE_COBRANCA_CLIENTE", "PADRAO"))
        RecusaEAborta(Aviso(QStringLiteral("ATENÇÃO: É permitido informar apenas 1 (uma) Espécie de Cobrança como padrão! "
                                           "Por favor verifique."),
                            QStringLiteral("PADRAO")));
}

void EspeciesCobrancaCliente::Exclui()
{
    lista.ExcluiPerguntando();
}

// ---- collection instructions ---------------------------------------------------------------

InstrucoesCliente::InstrucoesCliente(CadastroEntidade& entidade) : lista(entidade, tabelas::Instrucoes) {}

bool InstrucoesCliente::InstrucaoSaida()
{
    db::Query& q = lista.q;
    auto instrucao = RetornaRegistro(QStringLiteral("TORKA_FIN.INSTRUCAO_COBRANCA"), QStringLiteral("DESCRICAO, TIPO_COMPLEMENTO"),
                                     QStringLiteral("ID_INSTRUCAO_COBRANCA"), {}, Campo(q, "CODIGO_INSTRUCAO_COBRANCA").Value());
    Campo(q, "DESCRICAO").SetAsString(instrucao ? instrucao->ParamByName(QStringLiteral("DESCRICAO")).AsString() : QString());
    return !instrucao || instrucao->ParamByName(QStringLiteral("TIPO_COMPLEMENTO")).AsString() != u"V";
}

void InstrucoesCliente::Exclui()
{
    lista.ExcluiPerguntando();
}

} // namespace torka::registry
