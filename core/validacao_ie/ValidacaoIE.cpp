// State-registration (inscrição estadual) check module: the shared object that
// the library loads by full path to check the registration of a client or a
// supplier. One entry point, as the module it stands for:
//
//   int Valida_Inscricao_Estadual(const char16_t* inscricao, const char16_t* uf)
//
// Both texts are UTF-16 and end with 0. The result is 0 when the registration
// is valid for the state and 1 when it is not. Separators (".", "-", "/" and
// blanks) are ignored; "P" is read only as the lead of a São Paulo rural
// producer's registration.
//
// Each state's tax authority publishes its own length, fixed leading digits and
// check-digit rule; they are the table below, one function per state.
#include <cstdint>
#include <string>

namespace {

using Digitos = std::string;  // digits '0'..'9' only

int D(const Digitos& s, std::size_t i)
{
    return s[i] - '0';
}

// Sum of digit times weight over the first weights.size() digits from `inicio`.
template <std::size_t N>
int SomaPesos(const Digitos& s, const int (&pesos)[N], std::size_t inicio = 0)
{
    int soma = 0;
    for (std::size_t i = 0; i < N; ++i)
        soma += D(s, inicio + i) * pesos[i];
    return soma;
}

// Weights from `maior` down to 2 over `n` digits.
int SomaDecrescente(const Digitos& s, std::size_t n, int maior, std::size_t inicio = 0)
{
    int soma = 0;
    for (std::size_t i = 0; i < n; ++i)
        soma += D(s, inicio + i) * (maior - int(i));
    return soma;
}

// The most common rule: remainder 0 or 1 gives 0, else 11 minus the remainder.
int Mod11Resto01Zero(int soma)
{
    const int r = soma % 11;
    return r <= 1 ? 0 : 11 - r;
}

// 11 minus the remainder, 10 and 11 giving 0.
int Mod11DezOnzeZero(int soma)
{
    const int d = 11 - soma % 11;
    return d >= 10 ? 0 : d;
}

bool Comeca(const Digitos& s, const char* prefixo)
{
    return s.rfind(prefixo, 0) == 0;
}

// ---- The states ------------------------------------------------------------------

// AC and DF: 13 digits, two check digits with the weights 4,3,2,9..2 and 5,4,3,2,9..2.
bool DoisDigitos13(const Digitos& s)
{
    static const int p1[] = {4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    static const int p2[] = {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    return Mod11DezOnzeZero(SomaPesos(s, p1)) == D(s, 11) &&
           Mod11DezOnzeZero(SomaPesos(s, p2)) == D(s, 12);
}

bool AC(const Digitos& s)
{
    return s.size() == 13 && Comeca(s, "01") && DoisDigitos13(s);
}

// DF: the series 07 and, since the 07 numbers ran out, 08.
bool DF(const Digitos& s)
{
    return s.size() == 13 && (Comeca(s, "07") || Comeca(s, "08")) && DoisDigitos13(s);
}

// AL: "24", then the kind of company (0 normal, 3 rural producer, 5 substitute,
// 7 micro-company, 8 special micro-company); digit = (sum * 10) mod 11, 10 gives 0.
bool AL(const Digitos& s)
{
    if (s.size() != 9 || !Comeca(s, "24"))
        return false;
    const char tipo = s[2];
    if (tipo != '0' && tipo != '3' && tipo != '5' && tipo != '7' && tipo != '8')
        return false;
    const int r = (SomaDecrescente(s, 8, 9) * 10) % 11;
    return (r == 10 ? 0 : r) == D(s, 8);
}

// AP: "03"; the ranges of the number add a constant p and fix the digit for 11 - r = 11.
bool AP(const Digitos& s)
{
    if (s.size() != 9 || !Comeca(s, "03"))
        return false;
    const long numero = std::stol(s.substr(0, 8));
    int p = 0, d = 0;
    if (numero >= 3000001 && numero <= 3017000) {
        p = 5;
        d = 0;
    } else if (numero >= 3017001 && numero <= 3019022) {
        p = 9;
        d = 1;
    }
    int digito = 11 - (p + SomaDecrescente(s, 8, 9)) % 11;
    if (digito == 10)
        digito = 0;
    else if (digito == 11)
        digito = d;
    return digito == D(s, 8);
}

// AM, CE-like rules with 9 digits and the weights 9..2.
bool Nove(const Digitos& s, int (*regra)(int))
{
    return s.size() == 9 && regra(SomaDecrescente(s, 8, 9)) == D(s, 8);
}

bool AM(const Digitos& s) { return Nove(s, Mod11Resto01Zero); }
bool CE(const Digitos& s) { return Nove(s, Mod11DezOnzeZero); }
bool ES(const Digitos& s) { return Nove(s, Mod11Resto01Zero); }
bool PB(const Digitos& s) { return Nove(s, Mod11DezOnzeZero); }
bool PI(const Digitos& s) { return Nove(s, Mod11DezOnzeZero); }
bool SE(const Digitos& s) { return Nove(s, Mod11DezOnzeZero); }
bool SC(const Digitos& s) { return Nove(s, Mod11Resto01Zero); }
bool MA(const Digitos& s) { return Comeca(s, "12") && Nove(s, Mod11Resto01Zero); }
bool PA(const Digitos& s) { return Comeca(s, "15") && Nove(s, Mod11Resto01Zero); }
bool MS(const Digitos& s) { return (Comeca(s, "28") || Comeca(s, "50")) && Nove(s, Mod11Resto01Zero); }

// BA: 8 or 9 digits; the digit after the number (second check digit) is
// computed first, then the first one over the number and the second digit.
// Modulo 10 or 11 by the first (8 digits) or second (9 digits) digit.
bool BA(const Digitos& s)
{
    if (s.size() != 8 && s.size() != 9)
        return false;
    const std::size_t n = s.size() - 2;              // digits of the number
    const char chave = s.size() == 8 ? s[0] : s[1];
    const bool modulo10 = chave == '0' || chave == '1' || chave == '2' || chave == '3' ||
                          chave == '4' || chave == '5' || chave == '8';
    auto digito = [modulo10](int soma) {
        if (modulo10) {
            const int r = soma % 10;
            return r == 0 ? 0 : 10 - r;
        }
        return Mod11Resto01Zero(soma);
    };
    const int segundo = digito(SomaDecrescente(s, n, int(n) + 1));
    const int primeiro = digito(SomaDecrescente(s, n, int(n) + 2) + segundo * 2);
    return primeiro == D(s, n) && segundo == D(s, n + 1);
}

// GO: "10", "11", "15" or "20" to "29"; remainder 1 gives 1 in one old range.
bool GO(const Digitos& s)
{
    if (s.size() != 9)
        return false;
    const int prefixo = std::stoi(s.substr(0, 2));
    if (prefixo != 10 && prefixo != 11 && prefixo != 15 && (prefixo < 20 || prefixo > 29))
        return false;
    const long numero = std::stol(s.substr(0, 8));
    if (numero == 11094402)  // a registration of the old system that the state accepts with 0 or 1
        return s[8] == '0' || s[8] == '1';
    const int r = SomaDecrescente(s, 8, 9) % 11;
    int digito;
    if (r == 0)
        digito = 0;
    else if (r == 1)
        digito = (numero >= 10103105 && numero <= 10119997) ? 1 : 0;
    else
        digito = 11 - r;
    return digito == D(s, 8);
}

// MT: 11 digits (shorter registrations are read with zeros on the left).
bool MT(const Digitos& entrada)
{
    if (entrada.size() > 11 || entrada.size() < 9)
        return false;
    const Digitos s = std::string(11 - entrada.size(), '0') + entrada;
    static const int p[] = {3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    return Mod11Resto01Zero(SomaPesos(s, p)) == D(s, 10);
}

// MG: 13 digits (municipality, number, order, two digits). The first digit is a
// modulo 10 over the number with a 0 put after the municipality code; the second a
// modulo 11 over the twelve digits.
bool MG(const Digitos& s)
{
    if (s.size() != 13)
        return false;
    const Digitos trabalho = s.substr(0, 3) + "0" + s.substr(3, 8);
    int soma = 0;
    for (std::size_t i = 0; i < trabalho.size(); ++i) {
        const int produto = D(trabalho, i) * (i % 2 == 0 ? 1 : 2);
        soma += produto / 10 + produto % 10;
    }
    const int primeiro = (10 - soma % 10) % 10;
    static const int p2[] = {3, 2, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2};
    const Digitos comPrimeiro = s.substr(0, 11) + char('0' + primeiro);
    const int segundo = Mod11Resto01Zero(SomaPesos(comPrimeiro, p2));
    return primeiro == D(s, 11) && segundo == D(s, 12);
}

// PR: 10 digits, two check digits.
bool PR(const Digitos& s)
{
    if (s.size() != 10)
        return false;
    static const int p1[] = {3, 2, 7, 6, 5, 4, 3, 2};
    static const int p2[] = {4, 3, 2, 7, 6, 5, 4, 3, 2};
    return Mod11Resto01Zero(SomaPesos(s, p1)) == D(s, 8) && Mod11Resto01Zero(SomaPesos(s, p2)) == D(s, 9);
}

// PE: 9 digits with two check digits (current system), or the 14 digits of the
// former registry, whose digit subtracts 10 from 10 and 11.
bool PE(const Digitos& s)
{
    if (s.size() == 9)
        return Mod11Resto01Zero(SomaDecrescente(s, 7, 8)) == D(s, 7) &&
               Mod11Resto01Zero(SomaDecrescente(s, 8, 9)) == D(s, 8);
    if (s.size() == 14) {
        static const int p[] = {5, 4, 3, 2, 1, 9, 8, 7, 6, 5, 4, 3, 2};
        int digito = 11 - SomaPesos(s, p) % 11;
        if (digito > 9)
            digito -= 10;
        return digito == D(s, 13);
    }
    return false;
}

// RJ: 8 digits, weights 2,7,6,5,4,3,2.
bool RJ(const Digitos& s)
{
    static const int p[] = {2, 7, 6, 5, 4, 3, 2};
    return s.size() == 8 && Mod11Resto01Zero(SomaPesos(s, p)) == D(s, 7);
}

// RN: "20", 9 or 10 digits; digit = (sum * 10) mod 11, 10 gives 0.
bool RN(const Digitos& s)
{
    if ((s.size() != 9 && s.size() != 10) || !Comeca(s, "20"))
        return false;
    const std::size_t n = s.size() - 1;
    const int r = (SomaDecrescente(s, n, int(n) + 1) * 10) % 11;
    return (r == 10 ? 0 : r) == D(s, n);
}

// RS: 10 digits, weights 2,9..2.
bool RS(const Digitos& s)
{
    static const int p[] = {2, 9, 8, 7, 6, 5, 4, 3, 2};
    return s.size() == 10 && Mod11DezOnzeZero(SomaPesos(s, p)) == D(s, 9);
}

// RO: 14 digits (since 08/2000) or the former 9 (municipality + 5 digits + digit);
// 10 and 11 lose 10.
bool RO(const Digitos& s)
{
    int soma;
    std::size_t posicaoDigito;
    if (s.size() == 14) {
        static const int p[] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
        soma = SomaPesos(s, p);
        posicaoDigito = 13;
    } else if (s.size() == 9) {
        static const int p[] = {6, 5, 4, 3, 2};
        soma = SomaPesos(s, p, 3);
        posicaoDigito = 8;
    } else {
        return false;
    }
    int digito = 11 - soma % 11;
    if (digito >= 10)
        digito -= 10;
    return digito == D(s, posicaoDigito);
}

// RR: "24", weights 1 to 8, digit = sum mod 9.
bool RR(const Digitos& s)
{
    if (s.size() != 9 || !Comeca(s, "24"))
        return false;
    int soma = 0;
    for (std::size_t i = 0; i < 8; ++i)
        soma += D(s, i) * int(i + 1);
    return soma % 9 == D(s, 8);
}

// SP: 12 digits (digits at 9 and 12), or a rural producer's "P" + 12 digits
// (digit at 9). The digit is the units of the remainder.
int DigitoSP(const Digitos& s, bool segundo)
{
    static const int p1[] = {1, 3, 4, 5, 6, 7, 8, 10};
    static const int p2[] = {3, 2, 10, 9, 8, 7, 6, 5, 4, 3, 2};
    const int r = segundo ? SomaPesos(s, p2) % 11 : SomaPesos(s, p1) % 11;
    return r % 10;
}

bool SP(const Digitos& s, bool produtorRural)
{
    if (produtorRural)
        return s.size() == 12 && DigitoSP(s, false) == D(s, 8);
    return s.size() == 12 && DigitoSP(s, false) == D(s, 8) && DigitoSP(s, true) == D(s, 11);
}

// TO: 9 digits, or the former 11 whose 3rd and 4th digits give the kind of
// company (01, 02, 03, 99) and take no part in the digit.
bool TO(const Digitos& s)
{
    if (s.size() == 9)
        return Mod11Resto01Zero(SomaDecrescente(s, 8, 9)) == D(s, 8);
    if (s.size() == 11) {
        const std::string tipo = s.substr(2, 2);
        if (tipo != "01" && tipo != "02" && tipo != "03" && tipo != "99")
            return false;
        const Digitos semTipo = s.substr(0, 2) + s.substr(4);
        return Mod11Resto01Zero(SomaDecrescente(semTipo, 8, 9)) == D(semTipo, 8);
    }
    return false;
}

struct Estado {
    const char* uf;
    bool (*valida)(const Digitos&);
};

const Estado kEstados[] = {
    {"AC", AC}, {"AL", AL}, {"AP", AP}, {"AM", AM}, {"BA", BA}, {"CE", CE}, {"DF", DF},
    {"ES", ES}, {"GO", GO}, {"MA", MA}, {"MT", MT}, {"MS", MS}, {"MG", MG}, {"PA", PA},
    {"PB", PB}, {"PR", PR}, {"PE", PE}, {"PI", PI}, {"RJ", RJ}, {"RN", RN}, {"RS", RS},
    {"RO", RO}, {"RR", RR}, {"SC", SC}, {"SE", SE}, {"TO", TO},
};

// The registration's digits without separators; false when another character
// stands in it. `rural` tells a leading "P" (São Paulo rural producer).
bool Normaliza(const char16_t* texto, Digitos& digitos, bool& rural)
{
    rural = false;
    bool primeiro = true;
    for (const char16_t* c = texto; *c; ++c) {
        if (*c >= u'0' && *c <= u'9') {
            digitos.push_back(char(*c));
            primeiro = false;
        } else if (*c == u'.' || *c == u'-' || *c == u'/' || *c == u' ') {
            continue;
        } else if ((*c == u'P' || *c == u'p') && primeiro && digitos.empty() && !rural) {
            rural = true;
        } else {
            return false;
        }
    }
    return !digitos.empty();
}

std::string Uf(const char16_t* texto)
{
    std::string uf;
    for (const char16_t* c = texto; *c && uf.size() < 3; ++c) {
        if (*c == u' ')
            continue;
        char letra = (*c >= u'a' && *c <= u'z') ? char(*c - u'a' + u'A') : char(*c);
        if (*c > 0x7F)
            return {};
        uf.push_back(letra);
    }
    return uf;
}

bool Valida(const char16_t* inscricao, const char16_t* ufTexto)
{
    if (inscricao == nullptr || ufTexto == nullptr)
        return false;
    Digitos digitos;
    bool rural = false;
    if (!Normaliza(inscricao, digitos, rural))
        return false;
    const std::string uf = Uf(ufTexto);
    if (uf == "SP")
        return SP(digitos, rural);
    if (rural)
        return false;
    for (const Estado& e : kEstados)
        if (uf == e.uf)
            return e.valida(digitos);
    return false;
}

} // namespace

extern "C" __attribute__((visibility("default"))) int
Valida_Inscricao_Estadual(const char16_t* inscricao, const char16_t* uf)
{
    return Valida(inscricao, uf) ? 0 : 1;
}
