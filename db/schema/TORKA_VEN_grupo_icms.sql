-- TORKA_VEN: the ICMS rows of a fuel's ICMS group per destination region and situation code:
-- the monophasic ad-rem amounts, reduction and its reason, deferral and the destination share.
CREATE TABLE torka_ven.item_grupo_icms (
  sequencial_grupo_icms       NUMBER(10) NOT NULL,
  destino                     VARCHAR2(10),
  codigo_situacao_tributaria  VARCHAR2(3),
  aliquota                    NUMBER(15,4),
  adremicmsret                NUMBER(15,4),
  reducao                     NUMBER(9,4),
  motredadrem                 NUMBER(2),
  icms_diferido               NUMBER(9,4),
  aliquota_destino            NUMBER(9,4)
);
