#include "registry/entities/clients/sales/EnderecoLocalEntrega.h"

#include "core/U_TORKA.h"
#include "core/U_Rotinas.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"
#include "registry/postal/ServicoCep.h"

namespace torka::registry::sales {

namespace {

QString texto(const char* coluna) { return RetornaConfiguracao(QLatin1String(coluna)).AsString(); }

} // namespace

bool EmEdicao(const db::Dataset& d)
{
    return d.State() == db::DataSetState::Edit || d.State() == db::DataSetState::Insert;
}

ConfiguracaoEndereco ConfiguracaoEndereco::Le()
{
    ConfiguracaoEndereco c;
    c.utilizaWebserviceCep = RetornaConfiguracao(QStringLiteral("UTILIZA_WEBSERVICE_CEP")).AsInteger();
    const Variant pais = RetornaConfiguracao(QStringLiteral("CODIGO_PAIS_EMPRESA"));
    c.codigoPaisEmpresa = pais.isNull() ? 55 : pais.AsInteger();
    c.nomenclaturaRegistroExterior = texto("NOMENCLATURA_REGISTRO_EXTERIOR");
    c.exteriorNomenclaturaFisica = texto("EXTERIOR_NOMENCLATURA_FISICA");
    c.exteriorMascaraPessoaFisica = texto("EXTERIOR_MASCARA_PESSOA_FISICA");
    c.exteriorMascaraPessoaJurid = texto("EXTERIOR_MASCARA_PESSOA_JURID");
    c.aprovacaoLimiteCredito = RetornaConfiguracao(QStringLiteral("APROVACAO_LIMITE_CREDITO")).AsInteger() == 1;
    c.mascaraCnpj = MascaraCnpjAlfanumerica(texto("MASCARA_CNPJ"));
    c.mascaraCpf = texto("MASCARA_CPF");
    return c;
}

RotuloDocumento RotuloDocumentoLocal(const QString& formaJuridica, const ConfiguracaoEndereco& c)
{
    RotuloDocumento r;
    if (formaJuridica == u"E") {
        r.rotulo = QStringLiteral("CNPJ");
        r.mascara = QString();
        r.rotuloInscricao = QStringLiteral("Insc. Estadual");
        return r;
    }
    const bool fisica = formaJuridica == u"F";
    const QString padrao = fisica ? QStringLiteral("CPF") : QStringLiteral("CNPJ");
    if (c.codigoPaisEmpresa == 55) {
        r.rotulo = padrao;
        r.mascara = fisica ? c.mascaraCpf : c.mascaraCnpj;
        return r;
    }
    const QString& nomenclatura = fisica ? c.exteriorNomenclaturaFisica : c.nomenclaturaRegistroExterior;
    if (nomenclatura.isEmpty()) {
        r.rotulo = padrao;
        return r;
    }
    r.rotulo = nomenclatura;
    r.mascara = fisica ? c.exteriorMascaraPessoaFisica : c.exteriorMascaraPessoaJurid;
    return r;
}

SaidaCep FalhaDoServico(int codigo)
{
    SaidaCep s;
    s.aborta = true;
    if (codigo == postal::CepNaoEncontrado) {
        s.mensagem = QStringLiteral("CEP não encontrado!");
        s.tipo = ui::MsgDlgType::Warning;
    } else {
        s.mensagem = QStringLiteral("Falha na Comunicação!");
        s.tipo = ui::MsgDlgType::Error;
    }
    return s;
}

SaidaCep PreencheDoServico(db::Dataset& local, const postal::ServicoCep& cep)
{
    const postal::TDadosCEP& d = cep.Dados;
    local.FieldByName(QStringLiteral("ENDERECO")).SetAsString(d.Endereco);
    local.FieldByName(QStringLiteral("BAIRRO")).SetAsString(d.Bairro);
    local.FieldByName(QStringLiteral("CIDADE")).SetAsString(d.Municipio);
    local.FieldByName(QStringLiteral("UF")).SetAsString(d.UF);
    SaidaCep s;
    // What the service gave is not typed again; what it left empty is.
    s.ruaHabilitada = d.Endereco.isEmpty();
    s.bairroHabilitado = d.Bairro.isEmpty();
    s.vaiParaNumero = true;
    return s;
}

SaidaCep SaiDoCep(db::Dataset& local, const ConfiguracaoEndereco& c, bool estrangeiro, postal::ServicoCep& cep,
                  const QString& cidadeEntidade, const QString& ufEntidade)
{
    SaidaCep s;
    if (!EmEdicao(local))
        return s;
    const QString valorCep = local.FieldByName(QStringLiteral("CEP")).AsString();
    if (c.utilizaWebserviceCep == 1 && estrangeiro) {
        s.ruaHabilitada = true;
        s.bairroHabilitado = true;
        s.cidadeUfEditaveis = true;
        return s;
    }
    if (c.utilizaWebserviceCep == 1) {
        const int codigo = cep.Consulta(valorCep);
        return codigo == postal::CepEncontrado ? PreencheDoServico(local, cep) : FalhaDoServico(codigo);
    }
    s.ruaHabilitada = true;
    s.bairroHabilitado = true;
    const QString chave = valorCep.trimmed();
    db::Field& endereco = local.FieldByName(QStringLiteral("ENDERECO"));
    if (!chave.isEmpty() && !estrangeiro && endereco.AsString().trimmed().isEmpty())
        endereco.SetValue(RetornaCampo(QStringLiteral("TORKA_FIN.CEP"), QStringLiteral("LOGRADOURO"), QStringLiteral("CEP"), {},
                                       Variant(chave)));
    db::Query cidade(QStringLiteral("Data_Base"));
    cidade.SQL().SetText(QStringLiteral("SELECT /*PRG#4366*/ C.DESCRICAO, C.UF, C.ID_CIDADE FROM TORKA_FIN.CIDADE C JOIN "
                                        "TORKA_FIN.CEP CEP ON CEP.CODIGO_CIDADE = C.ID_CIDADE WHERE CEP.CEP = :CEP"));
    cidade.ParamByName(QStringLiteral("CEP")).SetAsString(chave);
    cidade.Open();
    db::Field& campoCidade = local.FieldByName(QStringLiteral("CIDADE"));
    db::Field& campoUf = local.FieldByName(QStringLiteral("UF"));
    if (!cidade.IsEmpty()) {
        campoCidade.SetValue(cidade.Fields(0).Value());
        campoUf.SetValue(cidade.Fields(1).Value());
    } else if (c.aprovacaoLimiteCredito) {
        campoCidade.Clear();
        campoUf.Clear();
    } else if (local.State() == db::DataSetState::Edit) {
        campoCidade.SetAsString(cidadeEntidade);
        campoUf.SetAsString(ufEntidade);
    }
    if (!chave.isEmpty() && cidade.IsEmpty()) {
        s.mensagem = QStringLiteral("CEP Inválido!!");
        s.tipo = ui::MsgDlgType::Warning;
    }
    return s;
}

QString SqlPesquisaCepLocal()
{
    return QStringLiteral("SELECT /*PRG#4358*/ CEP.CEP \"CEP\", CEP.LOGRADOURO \"Logradouro\", C.DESCRICAO \"Cidade\", C.UF "
                          "\"Estado\" FROM TORKA_FIN.CEP CEP JOIN TORKA_FIN.CIDADE C ON C.ID_CIDADE = CEP.CODIGO_CIDADE");
}

} // namespace torka::registry::sales
