#include "registry/entities/FormaJuridicaEntidade.h"

#include "core/U_Rotinas.h"
#include "core/U_TORKA.h"
#include "registry/entities/EnderecoEntidade.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"

namespace torka::registry {

namespace {

QString OuPadrao(const QString& valor, const char* padrao) { return valor.isEmpty() ? QString::fromUtf8(padrao) : valor; }

Variant IdDoPais(const Variant& codigo)
{
    if (codigo.isNull())
        return {};
    return RetornaCampo(QStringLiteral("TORKA_FIS.PAIS"), QStringLiteral("ID_PAIS"), QStringLiteral("CODIGO_PAIS"), {}, codigo);
}

void PoePais(db::Dataset& d, const Variant& codigo)
{
    d.FieldByName(QStringLiteral("CODIGO_PAIS")).SetValue(codigo);
    const Variant descricao =
        codigo.isNull() ? Variant()
                        : RetornaCampo(QStringLiteral("TORKA_FIS.PAIS"), QStringLiteral("DESCRICAO"), QStringLiteral("CODIGO_PAIS"), {}, codigo);
    d.FieldByName(QStringLiteral("DESCRICAO_PAIS")).SetValue(descricao);
}

} // namespace

LayoutFormaJuridica LayoutDe(const QString& forma, const ConfiguracaoEntidade& cfg, bool inserindo, bool paisVazio)
{
    LayoutFormaJuridica l;
    const bool brasil = cfg.codigoPaisEmpresa == 55;
    l.mascaraCep = kMascaraCep;
    if (forma == u"E") {
        l.rotuloDocumento = QStringLiteral("NºDocumento");
        l.rotuloNome = QStringLiteral("Nome");
        l.rotuloMunicipal = QStringLiteral("NIF");
        l.mascaraCep.clear();
        l.cidadeUfEditaveis = true;
        l.paisEditavel = true;
        l.cepHabilitado = false;
        l.painelPessoa = true;
        l.complemento = true;
        return l;
    }
    const bool fisica = forma == u"F";
    l.painelEmpresa = !fisica;
    l.painelPessoa = fisica;
    l.linhaRg = fisica;
    if (!brasil) {
        l.rotuloDocumento = fisica ? OuPadrao(cfg.exteriorNomenclaturaFisica, "CPF")
                                   : OuPadrao(cfg.nomenclaturaRegistroExterior, "CNPJ");
        l.mascaraDocumento = fisica ? cfg.exteriorMascaraPessoaFisica : cfg.exteriorMascaraPessoaJurid;
        l.rotuloNome = QStringLiteral("Nome");
        l.rotuloMunicipal = QStringLiteral("NIF");
        l.paisEditavel = true;
        return l;
    }
    l.rotuloDocumento = fisica ? QStringLiteral("CPF") : QStringLiteral("CNPJ");
    l.mascaraDocumento = fisica ? cfg.mascaraCpf : cfg.mascaraCnpj;
    l.rotuloNome = fisica ? QStringLiteral("Nome") : QStringLiteral("Razão Social");
    l.rotuloMunicipal = QStringLiteral("Inscr. Municipal");
    l.pesquisaDocumento = fisica;
    l.paisEditavel = !inserindo && paisVazio;
    return l;
}

void AplicaFormaJuridica(db::Dataset& entidade, const QString& forma, const ConfiguracaoEntidade& cfg)
{
    if (!EmDigitacao(entidade))
        return;
    const bool inserindo = entidade.State() == db::DataSetState::Insert;
    db::Field& documento = entidade.FieldByName(QStringLiteral("CPF_CNPJ"));
    db::Field& inscricao = entidade.FieldByName(QStringLiteral("RG_INSCRICAO"));
    const db::Field& codigo = entidade.FieldByName(QStringLiteral("CODIGO_ENTIDADE"));
    if (inserindo) {
        documento.Clear();
        inscricao.Clear();
    }
    entidade.FieldByName(QStringLiteral("TIPO_ENTIDADE")).SetAsString(forma);
    if (forma == u"E") {
        documento.SetAsString(codigo.AsString());
        inscricao.SetAsString(QStringLiteral("ISENTO"));
        entidade.FieldByName(QStringLiteral("CEP")).SetAsString(QStringLiteral("00000-000"));
        if (inserindo)
            PoePais(entidade, Variant());
        return;
    }
    const bool brasil = cfg.codigoPaisEmpresa == 55;
    if ((forma == u"F" || !brasil) && inscricao.IsNull())
        inscricao.SetAsString(QStringLiteral("ISENTO"));
    if (!inserindo)
        return;
    PoePais(entidade, Variant(brasil ? 55 : cfg.codigoPaisEmpresa));
    if (forma == u"F" && !brasil)
        documento.SetAsString(codigo.AsString());
}

void PadronizaDocumento(db::Dataset& entidade)
{
    if (!EmDigitacao(entidade))
        return;
    const QString forma = entidade.FieldByName(QStringLiteral("TIPO_ENTIDADE")).AsString();
    db::Field& documento = entidade.FieldByName(QStringLiteral("CPF_CNPJ"));
    const QString texto = documento.AsString();
    const QString limpo = DocumentoSemMascara(texto);
    QString padrao;
    if (forma == u"J" && limpo.size() == 14)
        padrao = FormataCnpj(limpo);
    else if (forma == u"F" && limpo.size() == 11 && !DocumentoAlfanumerico(limpo))
        padrao = FormataCpf(limpo);
    if (!padrao.isEmpty() && padrao != texto)
        documento.SetAsString(padrao);
}

void DerivaPais(db::Dataset& entidade, const ConfiguracaoEntidade& cfg)
{
    if (!EmDigitacao(entidade))
        return;
    db::Field& id = entidade.FieldByName(QStringLiteral("ID_PAIS"));
    if (entidade.FieldByName(QStringLiteral("TIPO_ENTIDADE")).AsString() == u"E") {
        id.SetValue(IdDoPais(entidade.FieldByName(QStringLiteral("CODIGO_PAIS")).Value()));
        return;
    }
    const bool conhecido = cfg.codigoPaisEmpresa == 55 || cfg.codigoPaisEmpresa == 5860;
    id.SetValue(conhecido ? IdDoPais(Variant(cfg.codigoPaisEmpresa)) : Variant());
}

} // namespace torka::registry
