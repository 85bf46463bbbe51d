#include "registry/entities/EntidadeRegras.h"

#include "core/U_Rotinas.h"
#include "core/U_TORKA.h"
#include "core/U_TORKA_Arquivos.h"
#include "platform/values/Variant.h"

namespace torka::registry {

namespace {

bool Ligado(const QString& coluna) { return RetornaConfiguracao(coluna).AsInteger() == 1; }

Recusa Erro(const QString& mensagem, const QString& campo)
{
    return Recusa{mensagem, TipoMensagem::Erro, campo};
}

const char* NomeTelefone(TipoTelefone tipo)
{
    switch (tipo) {
    case TipoTelefone::Fax: return "FAX";
    case TipoTelefone::Celular: return "Celular";
    case TipoTelefone::Telefone: break;
    }
    return "Telefone";
}

const char* CampoTelefone(TipoTelefone tipo)
{
    switch (tipo) {
    case TipoTelefone::Fax: return "FAX";
    case TipoTelefone::Celular: return "CELULAR";
    case TipoTelefone::Telefone: break;
    }
    return "FONE";
}

bool Domestica(const FichaEntidade& f) { return f.tipoEntidade == u"J" || f.tipoEntidade == u"F"; }

} // namespace

ConfiguracaoEntidade ConfiguracaoEntidade::Le()
{
    ConfiguracaoEntidade c;
    const Variant pais = RetornaConfiguracao(QStringLiteral("CODIGO_PAIS_EMPRESA"));
    c.codigoPaisEmpresa = pais.isNull() ? 55 : pais.AsInteger();
    c.validarCnpjCpf = Ligado(QStringLiteral("VALIDAR_CNPJ_CPF"));
    c.controleCnpjTemporario = Ligado(QStringLiteral("UTILIZA_CONTROLE_CNPJ_TEMP"));
    c.validarInscricaoEstadual = Ligado(QStringLiteral("VALIDAR_INSCRICAO_ESTADUAL"));
    c.utilizaTelemarketing = Ligado(QStringLiteral("UTILIZA_TELEMARKETING"));
    c.obrigatoriedadeTelefone = Ligado(QStringLiteral("OBRIGATORIEDADE_TELEFONE"));
    c.aprovacaoLimiteCredito = Ligado(QStringLiteral("APROVACAO_LIMITE_CREDITO"));
    c.utilizaWebserviceCep = Ligado(QStringLiteral("UTILIZA_WEBSERVICE_CEP"));
    const Variant inicio = RetornaConfiguracao(QStringLiteral("ENTIDADE_INICIO_VALIDA_EMAIL"));
    if (!inicio.isNull())
        c.inicioValidaEmail = inicio.AsDateTime().toQDate();
    c.validarEnderecoCliente = Ligado(QStringLiteral("VALIDAR_ENDERECO_CLIENTE"));
    const auto texto = [](const char* coluna) { return RetornaConfiguracao(QLatin1String(coluna)).AsString(); };
    // The installation's CNPJ mask, made to take the alphanumeric CNPJ.
    c.mascaraCnpj = MascaraCnpjAlfanumerica(texto("MASCARA_CNPJ"));
    c.mascaraCpf = texto("MASCARA_CPF");
    c.nomenclaturaRegistroExterior = texto("NOMENCLATURA_REGISTRO_EXTERIOR");
    c.exteriorNomenclaturaFisica = texto("EXTERIOR_NOMENCLATURA_FISICA");
    c.exteriorMascaraPessoaFisica = texto("EXTERIOR_MASCARA_PESSOA_FISICA");
    c.exteriorMascaraPessoaJurid = texto("EXTERIOR_MASCARA_PESSOA_JURID");
    return c;
}

bool OnzeDigitosIguais(const QString& documento)
{
    const QString d = DocumentoSemMascara(documento);
    return d.size() == 11 && d.at(0).isDigit() && d.count(d.at(0)) == 11;
}

ResultadoDocumento VerificaDocumento(const ConfiguracaoEntidade& cfg, const FichaEntidade& ficha,
                                     const ValidadorCnpj& cnpjValido)
{
    ResultadoDocumento r;
    if (!cfg.validarCnpjCpf || ficha.tipoEntidade == u"E" || cfg.codigoPaisEmpresa != 55)
        return r;
    // Eleven equal digits pass the check digits but are no one's CPF: a temporary-document mark
    // does not let them through.
    if (ficha.tipoEntidade == u"F" && OnzeDigitosIguais(ficha.cpfCnpj)) {
        r.mensagem = Erro(QStringLiteral("CPF inválido !"), QStringLiteral("CPF_CNPJ"));
        r.aprovado = false;
        return r;
    }
    if (ficha.documentoTemporario)
        return r;
    if (ficha.tipoEntidade == u"J") {
        if (cnpjValido(ficha.cpfCnpj) && DocumentoSemMascara(ficha.cpfCnpj) != u"99999999999999")
            return r;
        r.mensagem = Recusa{QStringLiteral("CNPJ inválido! "), TipoMensagem::Informacao, QStringLiteral("CPF_CNPJ")};
    } else if (ficha.tipoEntidade == u"F") {
        if (ValidaCpf(ficha.cpfCnpj))
            return r;
        r.mensagem = Erro(QStringLiteral("CPF inválido !"), QStringLiteral("CPF_CNPJ"));
    } else {
        return r;
    }
    r.aprovado = cfg.controleCnpjTemporario;
    r.marcaTemporario = cfg.controleCnpjTemporario;
    return r;
}

std::optional<Recusa> VerificaTelefone(const ConfiguracaoEntidade& cfg, const QString& numero, TipoTelefone tipo,
                                       int modo)
{
    const QString nome = modo == 0 ? QString::fromLatin1(NomeTelefone(tipo)) : QStringLiteral("Telefone");
    const QString campo = modo == 0 ? QString::fromLatin1(CampoTelefone(tipo)) : QStringLiteral("NUMERO_TELEFONE");
    if (numero.size() < 8)
        return Recusa{QStringLiteral("Campo %1, obrigatório ter no mínimo 8 dígitos!").arg(nome), TipoMensagem::Aviso,
                      campo};
    if ((modo == 0 || cfg.utilizaTelemarketing) && numero.count(numero.at(0)) >= 8)
        return Recusa{QStringLiteral("Número de %1 Inválido!").arg(nome), TipoMensagem::Aviso, campo};
    return std::nullopt;
}

std::optional<Recusa> VerificaInscricaoEstadual(const ConfiguracaoEntidade& cfg, const FichaEntidade& ficha,
                                                const ValidadorInscricao& inscricao, bool somenteJuridica)
{
    const bool alcanca = somenteJuridica ? ficha.tipoEntidade == u"J" : Domestica(ficha);
    if (!alcanca || !cfg.validarInscricaoEstadual || cfg.codigoPaisEmpresa != 55)
        return std::nullopt;
    if (inscricao(ficha.rgInscricao, ficha.uf) == 1)
        return Erro(QStringLiteral("A Inscrição Estadual não é válida !"), QStringLiteral("RG_INSCRICAO"));
    return std::nullopt;
}

std::optional<Recusa> VerificaAntesGravar(const ConfiguracaoEntidade& cfg, FichaEntidade& ficha,
                                          const ConsultasEntidade& consultas,
                                          const std::function<void(const Recusa&)>& avisoDocumento)
{
    if (cfg.obrigatoriedadeTelefone && !cfg.utilizaTelemarketing && ficha.fone.isEmpty())
        return Erro(QStringLiteral("É necessário informar o Telefone, por favor verifique! "), QStringLiteral("FONE"));
    if (!cfg.utilizaTelemarketing) {
        const std::pair<const QString*, TipoTelefone> telefones[] = {
            {&ficha.fone, TipoTelefone::Telefone}, {&ficha.fax, TipoTelefone::Fax}, {&ficha.celular, TipoTelefone::Celular}};
        for (const auto& [numero, tipo] : telefones)
            if (!numero->isEmpty())
                if (auto r = VerificaTelefone(cfg, *numero, tipo, 0))
                    return r;
    }
    if ((ficha.nova && ficha.cepNulo) || (!ficha.cepNulo && ficha.cep.isEmpty()))
        return Erro(QStringLiteral("O Campo CEP não pode ser nulo! "), QStringLiteral("CEP"));
    QString endereco = ficha.endereco;
    endereco.remove(u'.').remove(u' ');
    if (endereco.size() < 3)
        return Erro(QStringLiteral("O campo endereço deve conter mais que três caracteres, diferentes de pontos e "
                                   "espaços! "),
                    QStringLiteral("ENDERECO"));
    if (ficha.numero.isEmpty())
        return Erro(QStringLiteral("O Campo Número não pode ser nulo! "), QStringLiteral("NUMERO"));
    if (ficha.bairro.isEmpty())
        return Erro(QStringLiteral("O Campo Bairro não pode ser nulo! "), QStringLiteral("BAIRRO"));
    if (ficha.cidade.isEmpty())
        return Erro(QStringLiteral("O Campo Cidade não pode ser nulo! "), QStringLiteral("CIDADE"));
    if (!ficha.rgInscricaoNulo && ficha.rgInscricao.isEmpty())
        return Recusa{QStringLiteral("O campo \"RG/Inscr. Est.\" não pode ser nulo."), TipoMensagem::Aviso,
                      QStringLiteral("RG_INSCRICAO")};
    const ResultadoDocumento documento = VerificaDocumento(cfg, ficha, consultas.cnpjValido);
    if (documento.marcaTemporario)
        ficha.documentoTemporario = true;
    if (!documento.aprovado)
        return documento.mensagem;
    if (documento.mensagem && avisoDocumento)
        avisoDocumento(*documento.mensagem);
    if (auto r = VerificaInscricaoEstadual(cfg, ficha, consultas.inscricao, true))
        return r;
    if (cfg.aprovacaoLimiteCredito && (ficha.cidade.isEmpty() || ficha.uf.isEmpty()))
        return Erro(QStringLiteral("É necessário informar a Cidade !"), QStringLiteral("CIDADE"));
    if (ficha.tipoEntidade == u"F" && ficha.numeroRg.trimmed().isEmpty())
        return Erro(QStringLiteral("Para Pessoa Física, é necessário preencher o campo RG! Por favor, verifique! "),
                    QStringLiteral("NUMERO_RG"));
    if (!ValidaEmail(ficha.email))
        return Erro(QStringLiteral("Atenção! Este email é inválido! Por favor verifique!"), QStringLiteral("E_MAIL"));
    return VerificaEmailFaturamento(cfg, ficha, consultas);
}

std::optional<Recusa> VerificaEmailFaturamento(const ConfiguracaoEntidade& cfg, const FichaEntidade& ficha,
                                               const ConsultasEntidade& consultas)
{
    if (!cfg.inicioValidaEmail.isValid() || !ficha.dataCadastro.isValid() || ficha.dataCadastro < cfg.inicioValidaEmail)
        return std::nullopt;
    if (!consultas.temCliente() || consultas.temEmailFaturamento())
        return std::nullopt;
    return Erro(QStringLiteral("É necessário informar ao menos um Email do tipo Faturamento na Aba Email para esta "
                               "Entidade!"),
                QString());
}

} // namespace torka::registry
