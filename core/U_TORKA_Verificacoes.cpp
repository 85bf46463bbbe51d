#include "core/U_TORKA_Verificacoes.h"

#include "core/U_Rotinas.h"
#include "platform/values/Exceptions.h"

#include <dlfcn.h>

#include <QDir>
#include <QFile>
#include <mutex>

namespace torka {

namespace {

std::int64_t ParteNumerica(const QString& chave, int posicao, int tamanho)
{
    const QString parte = chave.mid(posicao - 1, tamanho);
    bool ok = !parte.isEmpty();
    for (QChar c : parte)
        ok = ok && c >= u'0' && c <= u'9';
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' não é um valor inteiro válido").arg(parte));
    return parte.toLongLong();
}

std::mutex g_moduloMutex;
QString g_moduloIE;  // empty: the default next to the library

// Entry point of the module: registration and state as UTF-16 texts ending
// in 0, result 1 when the registration is not valid.
using ValidaInscricaoEstadualFn = int (*)(const char16_t* inscricao, const char16_t* uf);

} // namespace

int CalculaDigitoCodigoBarras(const QString& codigoBarras)
{
    QString codigo = codigoBarras.trimmed().left(44);
    codigo = codigo.leftJustified(44, u'0');
    for (QChar& c : codigo)
        if (c < u'0' || c > u'9')
            c = u'0';
    return DigitoGeralCodigoBarras(codigo);
}

QString ValidaChaveAcesso(const QString& chave, int uf, const QString& cnpjCpf,
                          DateTime dataEmissao, int modelo, int serie, int numero,
                          const QString& cnpjCpfAlternativo)
{
    const QString quebra = QStringLiteral("\r\n");
    if (chave.size() != 44)
        return QStringLiteral("Chave de Acesso deve possuir 44 dígitos") + quebra;
    if (chave.mid(43, 1) != Modulo11(chave.left(43), 9, false))
        return QStringLiteral("Chave de Acesso Inválida!") + quebra;
    if (cnpjCpf.isEmpty())
        return {};

    const DateParts data = dataEmissao.decode();
    QString problemas;
    if (ParteNumerica(chave, 1, 2) != uf)
        problemas += QStringLiteral("   Estado inválido") + quebra;
    if (ParteNumerica(chave, 5, 2) != data.month)
        problemas += QStringLiteral("   Mês Inválido") + quebra;
    if (ParteNumerica(chave, 3, 2) != data.year % 100)
        problemas += QStringLiteral("   Ano Inválido") + quebra;

    const QString documento = chave.mid(6, 14);
    bool serieContingencia = false;  // series 890-899: issued by the tax authority's own site
    {
        const QString s = chave.mid(22, 3);
        bool ok = false;
        const int valor = s.toInt(&ok);
        serieContingencia = ok && SomenteNumeros(s) == s && valor >= 890 && valor <= 899;
    }
    // The issuer's tax number must be the typed one or the alternative one. The
    // numbers are compared by their digits, so a formatted number ("12.345.678/
    // 0001-95") matches; an empty alternative does not switch the test off.
    const bool confereDocumento = documento == ZerosEsquerda(SomenteNumeros(cnpjCpf), 14);
    const bool confereAlternativo =
        !cnpjCpfAlternativo.isEmpty() &&
        documento == ZerosEsquerda(SomenteNumeros(cnpjCpfAlternativo), 14);
    if (!confereDocumento && !confereAlternativo && !serieContingencia)
        problemas += QStringLiteral("   CNPJ/CPF inválido") + quebra;
    if (ParteNumerica(chave, 21, 2) != modelo)
        problemas += QStringLiteral("   Modelo inválido") + quebra;
    if (ParteNumerica(chave, 23, 3) != serie)
        problemas += QStringLiteral("   Série inválida") + quebra;
    if (ParteNumerica(chave, 26, 9) != numero)
        problemas += QStringLiteral("   Número inválido") + quebra;

    if (problemas.isEmpty())
        return {};
    return QStringLiteral("Divergencia entre Chave de Acesso e Informação Digitada na Nota: ") +
           quebra + problemas + QStringLiteral("Por Favor Corrija a Informação e Tente Novamente!");
}

QString ModuloInscricaoEstadual()
{
    std::lock_guard lock(g_moduloMutex);
    if (!g_moduloIE.isEmpty())
        return g_moduloIE;
    return PastaModulo() + QStringLiteral("libValidacaoIE.so");
}

void DefineModuloInscricaoEstadual(const QString& caminhoAbsoluto)
{
    if (!caminhoAbsoluto.isEmpty() && !QDir::isAbsolutePath(caminhoAbsoluto))
        throw Exception(QStringLiteral("Caminho do módulo de Inscrição Estadual deve ser absoluto: %1")
                            .arg(caminhoAbsoluto));
    std::lock_guard lock(g_moduloMutex);
    g_moduloIE = caminhoAbsoluto;
}

int ChecaInscricaoEstadual(const QString& inscricao, const QString& uf)
{
    if (inscricao == QStringLiteral("ISENTO"))
        return 0;
    QString semPontos = inscricao;
    semPontos.remove(u'.');

    // Always a full path: dlopen of a bare name would search the library path.
    const QString caminho = ModuloInscricaoEstadual();
    void* modulo = QDir::isAbsolutePath(caminho)
                       ? dlopen(QFile::encodeName(caminho).constData(), RTLD_NOW | RTLD_LOCAL)
                       : nullptr;
    if (modulo == nullptr)
        throw Exception(QStringLiteral("ValidacaoIE.Dll Checagem Inscrição Estadual não carregada"));
    int resultado = 0;
    if (auto funcao = reinterpret_cast<ValidaInscricaoEstadualFn>(
            dlsym(modulo, "Valida_Inscricao_Estadual")))
        resultado = funcao(reinterpret_cast<const char16_t*>(semPontos.utf16()),
                           reinterpret_cast<const char16_t*>(uf.utf16()));
    dlclose(modulo);
    return resultado;
}

} // namespace torka
