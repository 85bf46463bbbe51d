-- TORKA_COOP: the cooperative's members' rural properties, whose address and producer's
-- registration a duplicata of a point-of-sale sale to the property prints instead of the
-- client's.
CREATE TABLE torka_coop.propriedade_rural (
  id_propriedade_rural  NUMBER(10) NOT NULL PRIMARY KEY,
  inscricao_produtor    VARCHAR2(20),
  endereco              VARCHAR2(100),
  cidade                VARCHAR2(60),
  cep                   VARCHAR2(10),
  uf                    VARCHAR2(2)
);
