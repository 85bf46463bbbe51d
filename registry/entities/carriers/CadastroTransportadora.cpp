#include "registry/entities/carriers/CadastroTransportadora.h"

#include "core/U_TORKA.h"
#include "platform/db/Field.h"
#include "platform/db/Params.h"
#include "platform/values/Exceptions.h"
#include "registry/entities/GravacaoPapel.h"
#include "registry/entities/carriers/ApoioTransportadora.h"

namespace torka::registry {

using namespace transportadoras;

namespace {

const char* const kTag = "/*PRG # 6003*/";

// The stored columns, in the insert's order; upper: typed in upper case.
struct ColunaTransportadora {
    const char* nome;
    bool maiuscula = false;
};
constexpr ColunaTransportadora kColunas[] = {
    {"SEQUENCIAL_TRANSPORTADORA"}, {"RAZAO_SOCIAL"}, {"ENDERECO"}, {"NUMERO"}, {"BAIRRO"}, {"CIDADE"}, {"CEP"}, {"UF"},
    {"CGC"}, {"INSCRICAO_ESTADUAL"}, {"TELEFONE"}, {"FAX"}, {"PLACA_VEICULO", true}, {"UF_PLACA", true}, {"ID_ENTIDADE"},
    {"CAPACIDADE_CARGA"}, {"CAPACIDADE_M3"}, {"CODIGO_CONTA_CONTABIL"}, {"ID_CALCULO_FRETE_COMPRA"}, {"GERA_CTRC"},
    {"ESPECIE", true}, {"SERIE", true}, {"SEQUENCIAL_CATEGORIA_ENTRADA"}, {"NATUREZA_OPERACAO_DE"},
    {"NATUREZA_OPERACAO_FE"}, {"ACEITA_OBS_SUBCONTRATO"}, {"DESCONTAR_TAXA_MONITORAMENTO"}, {"TAXA_MONITORAMENTO"},
    {"FORMA_DESCONTO"}, {"TIPO_COMESTIVEL"}, {"TIPO_NAO_COMESTIVEL"}, {"GERAR_CONHECIMENTO_TRANSPORTE"},
    {"SERIE_TRANSPORTE"}, {"SITUACAO_TRIBUTARIA_PIS_COFINS"}, {"ALIQUOTA_PIS"}, {"ALIQUOTA_COFINS"}, {"SUBCONTRATADO"},
    {"TIPO_SUBCONTRATACAO"}, {"ESPECIE_TITULO_PAGAR"}, {"CODIGO_EMPENHO_PAGAR"}, {"EMPRESA_LOCAL_PAGAR"}, {"RNTRC"},
    {"ID_ENTIDADE_GERENTE"}, {"MDFE_GERAR"}, {"ENVIAR_EMAIL_TRANSPORTADORA"}, {"ID_AUTO_TEXTO"}, {"MDFE_SERIE"},
    {"TIPO_EMITENTE"}, {"SEQUENCIAL_CATEGORIA_PEDIDO"}, {"GERA_MDFE_AUTOMATICO"}, {"SERIE_TRANSPORTE_FORA_ESTADO"},
    {"UTILIZA_SERIE_TRAN_FORA_ESTADO"}, {"UTILIZA_SISTEMA_MONITORAMENTO"}, {"TIPO_TRANSPORTADOR"}, {"CODIGO_BANCO"},
    {"NUMERO_CARTAO", true}, {"TIPO_CARTAO"}, {"NUMERO_CONTROLE", true}, {"PORTADOR_NOME", true},
    {"OPERADORA_CELULAR"}, {"TIPO_PROPRIEDADE"}, {"RESIDE_DESDE"}, {"PORTADOR_CPF"}, {"PORTADOR_RG", true},
    {"PORTADOR_DATA_NASCIMENTO"}, {"STATUS"},
};
static_assert(std::size(kColunas) == 66);

// The emitter type 0 ("Nenhum") is stored as null.
QString Valor(const char* coluna)
{
    return qstrcmp(coluna, "TIPO_EMITENTE") == 0 ? QStringLiteral("DECODE(:TIPO_EMITENTE,0,NULL,:TIPO_EMITENTE)")
                                                 : QStringLiteral(":") + QLatin1String(coluna);
}

QString Insercao()
{
    QStringList colunas, valores;
    for (const auto& c : kColunas) {
        colunas << QLatin1String(c.nome);
        valores << Valor(c.nome);
    }
    return QStringLiteral("INSERT %1 INTO TORKA_VEN.TRANSPORTADORA (%2) VALUES (%3)")
        .arg(QLatin1String(kTag), colunas.join(QStringLiteral(", ")), valores.join(QStringLiteral(", ")));
}

QString Atualizacao()
{
    QStringList partes;
    for (const auto& c : kColunas)
        if (qstrcmp(c.nome, "SEQUENCIAL_TRANSPORTADORA") != 0 && qstrcmp(c.nome, "ID_ENTIDADE") != 0)
            partes << QStringLiteral("%1 = %2").arg(QLatin1String(c.nome), Valor(c.nome));
    return QStringLiteral("UPDATE %1 TORKA_VEN.TRANSPORTADORA SET %2 WHERE SEQUENCIAL_TRANSPORTADORA = "
                          ":OLD_SEQUENCIAL_TRANSPORTADORA")
        .arg(QLatin1String(kTag), partes.join(QStringLiteral(", ")));
}

// Every column of the row and the descriptions shown beside the codes.
QString Selecao()
{
    return QStringLiteral(
               "SELECT %1 T.*, CF.DESCRICAO DESCRICAO_CALCULO_FRETE, CFC.DESCRICAO DESCRICAO_CALCULO_FRETE_COMPRA, "
               "CC.CONTA NUMERO_CONTA, CC.DESCRICAO DESCRICAO_CONTA_CONTABIL, CNE.DESCRICAO DESCRICAO_CATEGORIA, "
               "NDE.NOME NOME_NATUREZA_DE, NFE.NOME NOME_NATUREZA_FE, PC.DESCRICAO DESC_SITUACAO_PIS_COFIS, "
               "EM.RAZAO_SOCIAL DESCRICAO_LOCAL_PAGAR, ET.CODIGO_ESPECIE, ET.DESCRICAO_ESPECIE_TITULO, "
               "EP.DESCRICAO DESCRICAO_EMPENHO, G.CODIGO_ENTIDADE CODIGO_GERENTE, G.NOME NOME_GERENTE, "
               "CP.DESCRICAO DESCRICAO_CATEGORIA_PEDIDO, AT.NOME DESCRICAO_AUTO_TEXTO, B.NOME DESCRICAO_BANCO "
               "FROM TORKA_VEN.TRANSPORTADORA T "
               "LEFT JOIN TORKA_VEN.CALCULO_FRETE CF ON CF.ID_CALCULO_FRETE = T.ID_CALCULO_FRETE "
               "LEFT JOIN TORKA_VEN.CALCULO_FRETE CFC ON CFC.ID_CALCULO_FRETE = T.ID_CALCULO_FRETE_COMPRA "
               "LEFT JOIN TORKA_FIS.CONTA_CONTABIL CC ON CC.CODIGO_CONTA_CONTABIL = T.CODIGO_CONTA_CONTABIL "
               "LEFT JOIN TORKA_MAT.CATEGORIA_NOTA_ENTRADA CNE ON CNE.ID_CATEGORIA = T.SEQUENCIAL_CATEGORIA_ENTRADA "
               "LEFT JOIN TORKA_MAT.NATUREZA_OPERACAO NDE ON NDE.CODIGO_NATUREZA_OPERACAO = T.NATUREZA_OPERACAO_DE "
               "LEFT JOIN TORKA_MAT.NATUREZA_OPERACAO NFE ON NFE.CODIGO_NATUREZA_OPERACAO = T.NATUREZA_OPERACAO_FE "
               "LEFT JOIN TORKA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS PC ON PC.CODIGO_SITUACAO_PIS_COFINS = "
               "T.SITUACAO_TRIBUTARIA_PIS_COFINS "
               "LEFT JOIN TORKA_FIS.EMPRESA EM ON EM.CODIGO_EMPRESA = T.EMPRESA_LOCAL_PAGAR "
               "LEFT JOIN TORKA_FIN.ESPECIE_TITULO ET ON ET.SEQUENCIAL_ESPECIE_TITULO = T.ESPECIE_TITULO_PAGAR "
               "LEFT JOIN TORKA_GER.EMPENHO EP ON EP.CODIGO_EMPENHO = T.CODIGO_EMPENHO_PAGAR "
               "LEFT JOIN TORKA_VEN.ENTIDADE G ON G.ID_ENTIDADE = T.ID_ENTIDADE_GERENTE "
               "LEFT JOIN TORKA_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = T.SEQUENCIAL_CATEGORIA_PEDIDO "
               "LEFT JOIN TORKA.AUTO_TEXTO AT ON AT.ID_AUTO_TEXTO = T.ID_AUTO_TEXTO "
               "LEFT JOIN TORKA_FIN.BANCO B ON B.CODIGO_BANCO = T.CODIGO_BANCO "
               "WHERE T.ID_ENTIDADE = :ID_ENTIDADE")
        .arg(QLatin1String(kTag));
}

// The payable ledger items: active, financial, of a revenue or investment group, last level.
const char* const kEmpenhosPagar =
    "SELECT E.CODIGO_EMPENHO, E.DESCRICAO FROM TORKA_GER.EMPENHO E JOIN TORKA_GER.GRUPO_EMPENHO G ON "
    "E.CODIGO_GRUPO_EMPENHO = G.CODIGO_GRUPO_EMPENHO JOIN TORKA_FIS.CONTA_CONTABIL CC ON E.CODIGO_EMPENHO = CC.CONTA "
    "WHERE G.TIPO IN ('R', 'I') AND E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1 AND "
    "TORKA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0 AND E.CODIGO_EMPENHO = :CodigoEmpenho";

// The first row of a statement with one parameter.
QList<Variant> Linha(const QString& sql, const QString& parametro, const Variant& valor)
{
    const QByteArray nome = parametro.toLatin1();
    return transportadoras::Linha(sql, {{nome.constData(), valor}});
}

} // namespace

ConfiguracaoTransportadora ConfiguracaoTransportadora::Le()
{
    ConfiguracaoTransportadora c;
    db::Query q(QStringLiteral("Data_Base"));
    q.SQL().SetText(QStringLiteral(
        "SELECT %1 NVL(CTE_VALIDA_CAD_SUBCONTRATADO, 0), CTE_CODIGO_EMPENHO_CIOT, CTE_CODIGO_EMPENHO_CF, "
        "CTE_ESPECIE_TITULO_CIOT, CTE_EMPRESA_TITULO_CIOT, CTE_ESPECIE_TITULO_CF, CTE_EMPRESA_TITULO_CF, MASCARA_CPF "
        "FROM TORKA.CONFIG_TORKA").arg(QLatin1String(kTag)));
    q.Open();
    if (q.IsEmpty())
        return c;
    c.validaSubcontratado = q.Fields(0).AsInteger() == 1;
    c.empenhoCiot = q.Fields(1).Value();
    c.empenhoCf = q.Fields(2).Value();
    c.especieCiot = q.Fields(3).Value();
    c.empresaCiot = q.Fields(4).Value();
    c.especieCf = q.Fields(5).Value();
    c.empresaCf = q.Fields(6).Value();
    c.mascaraCpf = q.Fields(7).AsString();
    return c;
}

CadastroTransportadora::CadastroTransportadora(CadastroEntidade& e) : entidade(e)
{
    QryTransportadora.Name = QStringLiteral("QryTransportadora");
    QryTransportadora.SetDatabaseName(e.qryEntidade.DatabaseName());
    QryTransportadora.SQL().SetText(Selecao());
    QryTransportadora.SetCachedUpdates(true);
    QryTransportadora.SetUpdateObject(&UpdQryTransportadora);
    UpdQryTransportadora.InsertSQL().SetText(Insercao());
    UpdQryTransportadora.ModifySQL().SetText(Atualizacao());
    UpdQryTransportadora.DeleteSQL().SetText(
        QStringLiteral("DELETE %1 FROM TORKA_VEN.TRANSPORTADORA WHERE SEQUENCIAL_TRANSPORTADORA = "
                       ":OLD_SEQUENCIAL_TRANSPORTADORA").arg(QLatin1String(kTag)));
    QryTransportadora.AfterInsert = [this](db::Dataset&) { aoInserir(); };
    QryTransportadora.BeforePost = [this](db::Dataset&) { antesGravar(); };
}

bool CadastroTransportadora::Abre()
{
    configuracao = ConfiguracaoTransportadora::Le();
    const QList<Variant> empresa = Linha(
        QStringLiteral("SELECT CGC FROM TORKA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :EMPRESA"), QStringLiteral("EMPRESA"),
        RetornaEmpresa());
    if (empresa.isEmpty())
        return false;
    CNPJ_Empresa = empresa.first().AsString();
    QryTransportadora.Close();
    QryTransportadora.ParamByName(QStringLiteral("ID_ENTIDADE")).SetAsFloat(entidade.IdEntidade());
    QryTransportadora.Open();
    for (const char* c : {"TAXA_MONITORAMENTO", "ALIQUOTA_PIS", "ALIQUOTA_COFINS"})
        QryTransportadora.FieldByName(QLatin1String(c)).SetDisplayFormat(QStringLiteral("##,###,##0.00"));
    return true;
}

bool CadastroTransportadora::Editando() const
{
    return QryTransportadora.State() == db::DataSetState::Edit || QryTransportadora.State() == db::DataSetState::Insert;
}

void CadastroTransportadora::Edita()
{
    if (Editando())
        return;
    if (QryTransportadora.IsEmpty())
        QryTransportadora.Append();
    else
        QryTransportadora.Edit();
}

Variant CadastroTransportadora::valor(const char* coluna) const
{
    return QryTransportadora.FieldByName(QLatin1String(coluna)).Value();
}

void CadastroTransportadora::define(const char* coluna, const Variant& v)
{
    QryTransportadora.FieldByName(QLatin1String(coluna)).SetValue(v);
}

void CadastroTransportadora::limpa(std::initializer_list<const char*> colunas)
{
    for (const char* c : colunas)
        define(c, Variant());
}

bool CadastroTransportadora::EntidadeJuridica() const
{
    return entidade.qryEntidade.FieldByName(QStringLiteral("TIPO_ENTIDADE")).AsString() == u"J";
}

QString CadastroTransportadora::MascaraPlaca() const
{
    return entidade.qryEntidade.FieldByName(QStringLiteral("CODIGO_PAIS")).AsInteger() == 55 ? QStringLiteral("LLL 0A00")
                                                                                           : QStringLiteral("LLL 000");
}

void CadastroTransportadora::aoInserir()
{
    const auto daEntidade = [this](const char* coluna) {
        return entidade.qryEntidade.FieldByName(QLatin1String(coluna)).Value();
    };
    define("ID_ENTIDADE", daEntidade("ID_ENTIDADE"));
    define("SEQUENCIAL_TRANSPORTADORA", daEntidade("CODIGO_ENTIDADE"));
    define("RAZAO_SOCIAL", daEntidade("NOME"));
    for (const char* c : {"ENDERECO", "NUMERO", "BAIRRO", "CIDADE", "CEP", "UF", "FAX"})
        define(c, daEntidade(c));
    define("CGC", daEntidade("CPF_CNPJ"));
    define("INSCRICAO_ESTADUAL", daEntidade("RG_INSCRICAO"));
    define("TELEFONE", daEntidade("FONE"));
    for (const char* c : {"CAPACIDADE_CARGA", "CAPACIDADE_M3", "GERA_CTRC", "DESCONTAR_TAXA_MONITORAMENTO",
                          "TAXA_MONITORAMENTO", "TIPO_COMESTIVEL", "TIPO_NAO_COMESTIVEL", "GERAR_CONHECIMENTO_TRANSPORTE",
                          "SUBCONTRATADO", "MDFE_GERAR", "GERA_MDFE_AUTOMATICO", "ENVIAR_EMAIL_TRANSPORTADORA",
                          "UTILIZA_SERIE_TRAN_FORA_ESTADO", "UTILIZA_SISTEMA_MONITORAMENTO"})
        define(c, Variant(0));
    define("ACEITA_OBS_SUBCONTRATO", Variant(1));
    define("FORMA_DESCONTO", Variant(QStringLiteral("R")));
    define("TIPO_TRANSPORTADOR", Variant(QStringLiteral("NS")));
}

std::optional<Recusa> CadastroTransportadora::VerificaCtrc()
{
    const auto recusa = [this](const char* mensagem) {
        define("GERA_CTRC", Variant(0));
        return Aviso(mensagem, "DBEdit2");
    };
    Edita();
    const Variant metodo = valor("ID_CALCULO_FRETE_COMPRA");
    if (Vazio(metodo))
        return recusa("Defina um método de cálculo!");
    const QList<Variant> especie =
        Linha(QStringLiteral("SELECT %1 EC.SEQUENCIAL_ESPECIE_COMISSAO FROM TORKA_FIN.ESPECIE_COMISSAO EC JOIN "
                             "TORKA_VEN.CALCULO_FRETE CF ON CF.SEQUENCIAL_ESPECIE_COMISSAO = EC.SEQUENCIAL_ESPECIE_COMISSAO "
                             "WHERE CF.ID_CALCULO_FRETE = :id_calculo_frete AND EC.OPERACAO = 'D' AND EC.GERAR_TITULO = 1")
                  .arg(QLatin1String(kTag)),
              QStringLiteral("id_calculo_frete"), metodo);
    if (especie.isEmpty())
        return recusa("O método de cálculo tem que estar configurado para espécie de comissão de operação \"Débito\" e "
                      "\"Gerar Título\"!");
    return std::nullopt;
}

void CadastroTransportadora::DefineTaxaMonitoramento(bool descontar)
{
    if (descontar)
        return;
    Edita();
    define("TIPO_COMESTIVEL", Variant(0));
    define("TIPO_NAO_COMESTIVEL", Variant(0));
    limpa({"TAXA_MONITORAMENTO"});
}

void CadastroTransportadora::DefineEnvioEmail(bool enviar)
{
    if (enviar || (Vazio(valor("ID_AUTO_TEXTO")) && !Editando()))
        return;
    Edita();
    limpa({"ID_AUTO_TEXTO", "DESCRICAO_AUTO_TEXTO"});
}

void CadastroTransportadora::DefineCte(bool gerar)
{
    Edita();
    define("GERAR_CONHECIMENTO_TRANSPORTE", Variant(gerar ? 1 : 0));
    if (gerar) {
        for (const char* c : {"ALIQUOTA_PIS", "ALIQUOTA_COFINS"})
            if (valor(c).isNull())
                define(c, Variant(0));
        return;
    }
    DefineSerieForaEstado(false);
    limpa({"SERIE_TRANSPORTE", "SITUACAO_TRIBUTARIA_PIS_COFINS", "DESC_SITUACAO_PIS_COFIS", "ALIQUOTA_PIS", "ALIQUOTA_COFINS"});
    if (valor("MDFE_GERAR").AsInteger() == 0)
        limpa({"RNTRC"});
}

void CadastroTransportadora::DefineSerieForaEstado(bool utiliza)
{
    Edita();
    define("UTILIZA_SERIE_TRAN_FORA_ESTADO", Variant(utiliza ? 1 : 0));
    if (!utiliza)
        limpa({"SERIE_TRANSPORTE_FORA_ESTADO"});
}

void CadastroTransportadora::DefineMdfe(bool gerar)
{
    Edita();
    define("MDFE_GERAR", Variant(gerar ? 1 : 0));
    if (gerar)
        return;
    limpa({"MDFE_SERIE", "SEQUENCIAL_CATEGORIA_PEDIDO", "DESCRICAO_CATEGORIA_PEDIDO"});
    define("TIPO_EMITENTE", Variant(0));
    define("GERA_MDFE_AUTOMATICO", Variant(0));
    if (valor("GERAR_CONHECIMENTO_TRANSPORTE").AsInteger() == 0)
        limpa({"RNTRC"});
}

void CadastroTransportadora::DefineTipoEmitente(int tipo)
{
    Edita();
    define("TIPO_EMITENTE", Variant(tipo));
    if (tipo == 2)
        define("TIPO_TRANSPORTADOR", Variant(QStringLiteral("NS")));
}

void CadastroTransportadora::DefineSubcontratado(bool subcontratado)
{
    Edita();
    define("SUBCONTRATADO", Variant(subcontratado ? 1 : 0));
    if (subcontratado) {
        if (configuracao.validaSubcontratado && Vazio(valor("TIPO_SUBCONTRATACAO")))
            define("TIPO_SUBCONTRATACAO", Variant(EntidadeJuridica() ? QStringLiteral("CF") : QStringLiteral("CC")));
        return;
    }
    limpa({"EMPRESA_LOCAL_PAGAR", "CODIGO_ESPECIE", "ESPECIE_TITULO_PAGAR", "CODIGO_EMPENHO_PAGAR",
           "DESCRICAO_LOCAL_PAGAR", "DESCRICAO_ESPECIE_TITULO", "DESCRICAO_EMPENHO", "CODIGO_BANCO", "NUMERO_CARTAO",
           "NUMERO_CONTROLE", "STATUS", "PORTADOR_CPF", "PORTADOR_RG", "PORTADOR_NOME", "PORTADOR_DATA_NASCIMENTO",
           "RESIDE_DESDE", "TIPO_CARTAO", "OPERADORA_CELULAR", "TIPO_PROPRIEDADE", "TIPO_SUBCONTRATACAO"});
}

std::optional<Recusa> CadastroTransportadora::EscolheTipoSubcontratacao(const QString& tipo)
{
    Edita();
    if (valor("SUBCONTRATADO").AsInteger() == 1 && configuracao.validaSubcontratado) {
        const QString tipoPessoa = entidade.qryEntidade.FieldByName(QStringLiteral("TIPO_ENTIDADE")).AsString();
        if (tipoPessoa == u"J" && tipo != u"CF") {
            define("TIPO_SUBCONTRATACAO", Variant(QStringLiteral("CF")));
            return Informacao("Para Transportadora do tipo Juridica só é permitido selecionar o Tipo Subcontratação - Carta "
                              "Frete.");
        }
        if (tipoPessoa == u"F" && tipo != u"CC" && tipo != u"CI") {
            const bool eraCiot = valor("TIPO_SUBCONTRATACAO").AsString() == u"CI";
            define("TIPO_SUBCONTRATACAO", Variant(eraCiot ? QStringLiteral("CI") : QStringLiteral("CC")));
            return Informacao("Para Transportadora do tipo Fisica só é permitido selecionar os Tipos Subcontratação - Conta "
                              "Corrente e CIOT Manual.");
        }
    }
    define("TIPO_SUBCONTRATACAO", tipo.isEmpty() ? Variant() : Variant(tipo));
    if (tipo == u"CC") {
        limpa({"EMPRESA_LOCAL_PAGAR", "CODIGO_ESPECIE", "ESPECIE_TITULO_PAGAR", "CODIGO_EMPENHO_PAGAR",
               "DESCRICAO_LOCAL_PAGAR", "DESCRICAO_ESPECIE_TITULO", "DESCRICAO_EMPENHO"});
        return std::nullopt;
    }
    if (tipo != u"CF" && tipo != u"CI")
        return std::nullopt;
    const bool cf = tipo == u"CF";
    // The ledger item, when none is set, and the company with the species, when neither is.
    const Variant empenho = cf ? configuracao.empenhoCf : configuracao.empenhoCiot;
    if (VazioOuZero(valor("CODIGO_EMPENHO_PAGAR")) && !empenho.isNull()) {
        define("CODIGO_EMPENHO_PAGAR", empenho);
        const QList<Variant> e = Linha(QLatin1String(kEmpenhosPagar), QStringLiteral("CodigoEmpenho"), empenho);
        define("DESCRICAO_EMPENHO", e.isEmpty() ? Variant() : e.at(1));
    }
    const Variant empresa = cf ? configuracao.empresaCf : configuracao.empresaCiot;
    const Variant especie = cf ? configuracao.especieCf : configuracao.especieCiot;
    if (!empresa.isNull() && !especie.isNull() && Vazio(valor("EMPRESA_LOCAL_PAGAR")) && Vazio(valor("CODIGO_ESPECIE"))) {
        define("EMPRESA_LOCAL_PAGAR", empresa);
        const QList<Variant> nome = Linha(QStringLiteral("SELECT RAZAO_SOCIAL FROM TORKA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :C"), QStringLiteral("C"), empresa);
        define("DESCRICAO_LOCAL_PAGAR", nome.isEmpty() ? Variant() : nome.first());
        const QList<Variant> e = Linha(QStringLiteral("SELECT CODIGO_ESPECIE, DESCRICAO_ESPECIE_TITULO FROM TORKA_FIN.ESPECIE_TITULO "
                                                      "WHERE SEQUENCIAL_ESPECIE_TITULO = :S"), QStringLiteral("S"), especie);
        define("CODIGO_ESPECIE", e.isEmpty() ? Variant() : e.at(0));
        define("DESCRICAO_ESPECIE_TITULO", e.isEmpty() ? Variant() : e.at(1));
    }
    return std::nullopt;
}

void CadastroTransportadora::CopiaPortadorDaEntidade()
{
    if (!Editando() || EntidadeJuridica())
        return;
    const auto daEntidade = [this](const char* coluna) {
        return entidade.qryEntidade.FieldByName(QLatin1String(coluna)).Value();
    };
    define("PORTADOR_NOME", daEntidade("NOME"));
    define("PORTADOR_RG", daEntidade("NUMERO_RG"));
    define("PORTADOR_CPF", daEntidade("CPF_CNPJ"));
}

std::optional<Recusa> CadastroTransportadora::SaiGerente()
{
    Edita();
    const Variant codigo = valor("CODIGO_GERENTE");
    if (Vazio(codigo)) {
        // An emptied code takes the manager away.
        limpa({"NOME_GERENTE", "ID_ENTIDADE_GERENTE"});
        return std::nullopt;
    }
    const QList<Variant> g = Linha(QStringLiteral("SELECT E.ID_ENTIDADE, E.NOME FROM TORKA_VEN.ENTIDADE E WHERE "
                                                  "E.CODIGO_ENTIDADE = :CODIGO AND E.TIPO_ENTIDADE = 'F'"), QStringLiteral("CODIGO"), codigo);
    define("NOME_GERENTE", g.isEmpty() ? Variant() : g.at(1));
    if (g.isEmpty())
        return Aviso("ATENÇÃO! Gerente não localizado, por favor verifique!", "edtGerente");
    define("ID_ENTIDADE_GERENTE", g.at(0));
    return std::nullopt;
}

std::optional<Recusa> CadastroTransportadora::verificaPisCofins()
{
    const QList<Variant> s = Linha(QStringLiteral("SELECT DESCRICAO, OPERACAO FROM TORKA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS "
                                                  "WHERE CODIGO_SITUACAO_PIS_COFINS = :codigo_situacao_pis_cofins"), QStringLiteral("codigo_situacao_pis_cofins"), Variant(valor("SITUACAO_TRIBUTARIA_PIS_COFINS").AsString()));
    if (s.isEmpty())
        return Informacao("ATENÇÃO: Situação Tributária não cadastrada!", "edtSituacaoTributariaPisCofins");
    if (s.at(1).AsString() == u"E") {
        limpa({"SITUACAO_TRIBUTARIA_PIS_COFINS", "DESC_SITUACAO_PIS_COFIS"});
        return Informacao("ATENÇÃO: Situação Tributária inválida! Selecione uma Situação Tributária de Saída!",
                          "edtSituacaoTributariaPisCofins");
    }
    define("DESC_SITUACAO_PIS_COFIS", s.at(0));
    return std::nullopt;
}

std::optional<Recusa> CadastroTransportadora::SaiPisCofins()
{
    Edita();
    if (Vazio(valor("SITUACAO_TRIBUTARIA_PIS_COFINS"))) {
        limpa({"SITUACAO_TRIBUTARIA_PIS_COFINS", "DESC_SITUACAO_PIS_COFIS"});
        return std::nullopt;
    }
    auto r = verificaPisCofins();
    if (r)
        limpa({"SITUACAO_TRIBUTARIA_PIS_COFINS", "DESC_SITUACAO_PIS_COFIS"});
    return r;
}

std::optional<Recusa> CadastroTransportadora::verificaPagar()
{
    const QString tipo = valor("TIPO_SUBCONTRATACAO").AsString();
    if (tipo != u"CF" && tipo != u"CI" && tipo != u"CA") {
        limpa({"CODIGO_ESPECIE"});
        return std::nullopt;
    }
    if (valor("EMPRESA_LOCAL_PAGAR").isNull())
        return Aviso("ATENÇÃO! É necessário informar a \"Empresa Local\" na aba Frete Venda, por favor verifique.",
                     "dbeEmpresaLocalPag");
    const QList<Variant> empresa = Linha(QStringLiteral("SELECT RAZAO_SOCIAL FROM TORKA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :C"), QStringLiteral("C"), valor("EMPRESA_LOCAL_PAGAR"));
    define("DESCRICAO_LOCAL_PAGAR", empresa.isEmpty() ? Variant() : empresa.first());
    if (empresa.isEmpty())
        return Aviso("ATENÇÃO! Empresa Local não localizado, por favor verifique!", "dbeEmpresaLocalPag");
    if (valor("CODIGO_ESPECIE").isNull())
        return Aviso("ATENÇÃO! É necessário informar a \"Espécie Título\" na aba Frete Venda, por favor verifique.",
                     "dbeEspecieTituloPag");
    const QList<Variant> especie = Linha(QStringLiteral("SELECT SEQUENCIAL_ESPECIE_TITULO, DESCRICAO_ESPECIE_TITULO FROM "
                                                        "TORKA_FIN.ESPECIE_TITULO WHERE CODIGO_ESPECIE = :C"), QStringLiteral("C"), valor("CODIGO_ESPECIE"));
    define("DESCRICAO_ESPECIE_TITULO", especie.isEmpty() ? Variant() : especie.at(1));
    if (especie.isEmpty())
        return Aviso("ATENÇÃO! Espécie do Título não localizada, por favor verifique!", "dbeEspecieTituloPag");
    if (valor("CODIGO_EMPENHO_PAGAR").isNull())
        return Aviso("ATENÇÃO! É necessário informar a \"Conta Contábil\" na aba Frete Venda, por favor verifique.",
                     "dbeContaContabilPag");
    const QList<Variant> empenho =
        Linha(QLatin1String(kEmpenhosPagar), QStringLiteral("CodigoEmpenho"), valor("CODIGO_EMPENHO_PAGAR"));
    define("DESCRICAO_EMPENHO", empenho.isEmpty() ? Variant() : empenho.at(1));
    if (empenho.isEmpty())
        return Aviso("ATENÇÃO! Conta Contábil não localizada, por favor verifique!", "dbeContaContabilPag");
    define("ESPECIE_TITULO_PAGAR", especie.at(0));
    return std::nullopt;
}

std::optional<Recusa> CadastroTransportadora::verificaMdfe()
{
    const QList<Variant> serie = Linha(
        QStringLiteral("SELECT 1 FROM TORKA_VEN.TRANSPORTADORA_CTE C JOIN TORKA_VEN.TRANSPORTADORA T ON "
                       "T.SEQUENCIAL_TRANSPORTADORA = C.SEQUENCIAL_TRANSPORTADORA JOIN TORKA_FIS.EMPRESA E ON "
                       "E.CODIGO_EMPRESA = C.CODIGO_EMPRESA WHERE C.SEQUENCIAL_TRANSPORTADORA = :SEQUENCIAL_TRANSP AND "
                       "C.SERIE_MDFE IS NOT NULL"),
        QStringLiteral("SEQUENCIAL_TRANSP"), valor("SEQUENCIAL_TRANSPORTADORA"));
    if (serie.isEmpty())
        return Aviso("ATENÇÃO! É necessário informar o Número de Série na aba Manifesto de Documentos Fiscais!",
                     "cxGridSerieEmpresa");
    const int emitente = valor("TIPO_EMITENTE").AsInteger();
    if (VazioOuZero(valor("RNTRC")) && emitente == 1)
        return Aviso("ATENÇÃO! É necessário informar o \"RNTRC\" na aba Manifesto de Documentos Fiscais!",
                     "edtRntrcManifesto");
    if (emitente == 0)
        return Informacao("ATENÇÃO: É necessário informar o campo \"Tipo Emitente\" na aba Manifesto de Documentos Fiscais!",
                          "cbxTipoEmitente");
    if (VazioOuZero(valor("SEQUENCIAL_CATEGORIA_PEDIDO")))
        return Informacao("ATENÇÃO: É necessário informar o campo \"Categoria\" na aba Manifesto de Documentos Fiscais!",
                          "edtCategoriaPedido");
    return std::nullopt;
}

std::optional<Recusa> CadastroTransportadora::Verifica()
{
    // The ledger account, by its number: only a last-level one is kept.
    const QList<Variant> conta = Linha(QStringLiteral("SELECT CODIGO_CONTA_CONTABIL, TORKA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS("
                                                      "CODIGO_CONTA_CONTABIL) POSSUI_FILHOS FROM TORKA_FIS.CONTA_CONTABIL WHERE "
                                                      "CONTA = :numero_conta"), QStringLiteral("numero_conta"), valor("NUMERO_CONTA"));
    if (!conta.isEmpty() && conta.at(1).AsInteger() > 0)
        return Recusa{QStringLiteral("A conta contábil não é do último nível !"), TipoMensagem::Erro, {}};
    define("CODIGO_CONTA_CONTABIL", conta.isEmpty() ? Variant() : conta.at(0));
    if (valor("GERAR_CONHECIMENTO_TRANSPORTE").AsInteger() == 1) {
        if (VazioOuZero(valor("SERIE_TRANSPORTE")))
            return Informacao("ATENÇÃO: É necessário informar o campo \"Série\" na aba Conhecimento de Transporte!",
                              "edtSerieTransporte");
        if (valor("UTILIZA_SERIE_TRAN_FORA_ESTADO").AsInteger() == 1 && VazioOuZero(valor("SERIE_TRANSPORTE_FORA_ESTADO")))
            return Informacao("ATENÇÃO: É necessário informar o campo \"Série Fora do Estado\" na aba Conhecimento de "
                              "Transporte!",
                              "edtSerieForaEstado");
        if (Vazio(valor("SITUACAO_TRIBUTARIA_PIS_COFINS")))
            return Informacao("ATENÇÃO: É necessário informar o campo \"Situação Tributária\" na aba Conhecimento de "
                              "Transporte!",
                              "edtSituacaoTributariaPisCofins");
        if (auto r = verificaPisCofins())
            return r;
    }
    if (auto r = verificaPagar())
        return r;
    if (auto r = SaiGerente())
        return r;
    if (valor("MDFE_GERAR").AsInteger() == 1)
        if (auto r = verificaMdfe())
            return r;
    if (valor("SUBCONTRATADO").AsInteger() == 1 && Vazio(valor("TIPO_SUBCONTRATACAO")))
        return Informacao("ATENÇÃO: É necessário informar o Tipo de Subcontratação.", "PageControlFreteVenda");
    return std::nullopt;
}

void CadastroTransportadora::antesGravar()
{
    for (const auto& c : kColunas)
        if (c.maiuscula && !valor(c.nome).isNull())
            define(c.nome, Variant(valor(c.nome).AsString().toUpper()));
    if (auto r = Verifica()) {
        if (mostra)
            mostra(*r);
        Abort();
    }
}

bool CadastroTransportadora::Grava() { return GravaPapel(entidade, QryTransportadora, Papel::Transportadora, dados_); }

bool CadastroTransportadora::GravaAgora()
{
    try {
        QryTransportadora.CheckBrowseMode();
    } catch (const EAbort&) {
        return false;
    }
    entidade.GaranteTransacao();
    QryTransportadora.ApplyUpdates();
    QryTransportadora.CommitUpdates();
    return true;
}

} // namespace torka::registry
