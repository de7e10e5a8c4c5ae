#include "library/SearchText.h"

#include <algorithm>
#include <array>

namespace fw::library {

namespace {

// U+00C0 to U+04FF: what each letter becomes for search (nullptr: itself).
// Latin letters lose their accents and case ("É" → "e", "ß" → "ss", "Æ" →
// "ae"); Greek and Cyrillic letters lose their case and accents.
constexpr char32_t kFoldFirst = 0xC0;
constexpr const char* kFold[] = {
    "a",  // U+00C0
    "a",  // U+00C1
    "a",  // U+00C2
    "a",  // U+00C3
    "a",  // U+00C4
    "a",  // U+00C5
    "ae", // U+00C6
    "c",  // U+00C7
    "e",  // U+00C8
    "e",  // U+00C9
    "e",  // U+00CA
    "e",  // U+00CB
    "i",  // U+00CC
    "i",  // U+00CD
    "i",  // U+00CE
    "i",  // U+00CF
    "d",  // U+00D0
    "n",  // U+00D1
    "o",  // U+00D2
    "o",  // U+00D3
    "o",  // U+00D4
    "o",  // U+00D5
    "o",  // U+00D6
    nullptr,
    "o",  // U+00D8
    "u",  // U+00D9
    "u",  // U+00DA
    "u",  // U+00DB
    "u",  // U+00DC
    "y",  // U+00DD
    "th", // U+00DE
    "ss", // U+00DF
    "a",  // U+00E0
    "a",  // U+00E1
    "a",  // U+00E2
    "a",  // U+00E3
    "a",  // U+00E4
    "a",  // U+00E5
    "ae", // U+00E6
    "c",  // U+00E7
    "e",  // U+00E8
    "e",  // U+00E9
    "e",  // U+00EA
    "e",  // U+00EB
    "i",  // U+00EC
    "i",  // U+00ED
    "i",  // U+00EE
    "i",  // U+00EF
    "d",  // U+00F0
    "n",  // U+00F1
    "o",  // U+00F2
    "o",  // U+00F3
    "o",  // U+00F4
    "o",  // U+00F5
    "o",  // U+00F6
    nullptr,
    "o",        // U+00F8
    "u",        // U+00F9
    "u",        // U+00FA
    "u",        // U+00FB
    "u",        // U+00FC
    "y",        // U+00FD
    "th",       // U+00FE
    "y",        // U+00FF
    "a",        // U+0100
    "a",        // U+0101
    "a",        // U+0102
    "a",        // U+0103
    "a",        // U+0104
    "a",        // U+0105
    "c",        // U+0106
    "c",        // U+0107
    "c",        // U+0108
    "c",        // U+0109
    "c",        // U+010A
    "c",        // U+010B
    "c",        // U+010C
    "c",        // U+010D
    "d",        // U+010E
    "d",        // U+010F
    "d",        // U+0110
    "d",        // U+0111
    "e",        // U+0112
    "e",        // U+0113
    "e",        // U+0114
    "e",        // U+0115
    "e",        // U+0116
    "e",        // U+0117
    "e",        // U+0118
    "e",        // U+0119
    "e",        // U+011A
    "e",        // U+011B
    "g",        // U+011C
    "g",        // U+011D
    "g",        // U+011E
    "g",        // U+011F
    "g",        // U+0120
    "g",        // U+0121
    "g",        // U+0122
    "g",        // U+0123
    "h",        // U+0124
    "h",        // U+0125
    "h",        // U+0126
    "h",        // U+0127
    "i",        // U+0128
    "i",        // U+0129
    "i",        // U+012A
    "i",        // U+012B
    "i",        // U+012C
    "i",        // U+012D
    "i",        // U+012E
    "i",        // U+012F
    "i",        // U+0130
    "i",        // U+0131
    "ij",       // U+0132
    "ij",       // U+0133
    "j",        // U+0134
    "j",        // U+0135
    "k",        // U+0136
    "k",        // U+0137
    "k",        // U+0138
    "l",        // U+0139
    "l",        // U+013A
    "l",        // U+013B
    "l",        // U+013C
    "l",        // U+013D
    "l",        // U+013E
    "l",        // U+013F
    "l",        // U+0140
    "l",        // U+0141
    "l",        // U+0142
    "n",        // U+0143
    "n",        // U+0144
    "n",        // U+0145
    "n",        // U+0146
    "n",        // U+0147
    "n",        // U+0148
    "n",        // U+0149
    "\xc5\x8b", // U+014A
    nullptr,
    "o",        // U+014C
    "o",        // U+014D
    "o",        // U+014E
    "o",        // U+014F
    "o",        // U+0150
    "o",        // U+0151
    "oe",       // U+0152
    "oe",       // U+0153
    "r",        // U+0154
    "r",        // U+0155
    "r",        // U+0156
    "r",        // U+0157
    "r",        // U+0158
    "r",        // U+0159
    "s",        // U+015A
    "s",        // U+015B
    "s",        // U+015C
    "s",        // U+015D
    "s",        // U+015E
    "s",        // U+015F
    "s",        // U+0160
    "s",        // U+0161
    "t",        // U+0162
    "t",        // U+0163
    "t",        // U+0164
    "t",        // U+0165
    "\xc5\xa7", // U+0166
    nullptr,
    "u",        // U+0168
    "u",        // U+0169
    "u",        // U+016A
    "u",        // U+016B
    "u",        // U+016C
    "u",        // U+016D
    "u",        // U+016E
    "u",        // U+016F
    "u",        // U+0170
    "u",        // U+0171
    "u",        // U+0172
    "u",        // U+0173
    "w",        // U+0174
    "w",        // U+0175
    "y",        // U+0176
    "y",        // U+0177
    "y",        // U+0178
    "z",        // U+0179
    "z",        // U+017A
    "z",        // U+017B
    "z",        // U+017C
    "z",        // U+017D
    "z",        // U+017E
    "s",        // U+017F
    "b",        // U+0180
    "\xc9\x93", // U+0181
    "\xc6\x83", // U+0182
    nullptr,
    "\xc6\x85", // U+0184
    nullptr,
    "\xc9\x94", // U+0186
    "\xc6\x88", // U+0187
    nullptr,
    "\xc9\x96", // U+0189
    "\xc9\x97", // U+018A
    "\xc6\x8c", // U+018B
    nullptr,
    nullptr,
    "\xc7\x9d", // U+018E
    "\xc9\x99", // U+018F
    "\xc9\x9b", // U+0190
    "\xc6\x92", // U+0191
    nullptr,
    "\xc9\xa0", // U+0193
    "\xc9\xa3", // U+0194
    nullptr,
    "\xc9\xa9", // U+0196
    "\xc9\xa8", // U+0197
    "\xc6\x99", // U+0198
    nullptr,
    "l",        // U+019A
    "l",        // U+019B
    "\xc9\xaf", // U+019C
    "\xc9\xb2", // U+019D
    nullptr,
    "\xc9\xb5", // U+019F
    "o",        // U+01A0
    "o",        // U+01A1
    "\xc6\xa3", // U+01A2
    nullptr,
    "\xc6\xa5", // U+01A4
    nullptr,
    "\xca\x80", // U+01A6
    "\xc6\xa8", // U+01A7
    nullptr,
    "\xca\x83", // U+01A9
    nullptr,
    nullptr,
    "\xc6\xad", // U+01AC
    nullptr,
    "\xca\x88", // U+01AE
    "u",        // U+01AF
    "u",        // U+01B0
    "\xca\x8a", // U+01B1
    "\xca\x8b", // U+01B2
    "\xc6\xb4", // U+01B3
    nullptr,
    "z",        // U+01B5
    "z",        // U+01B6
    "\xca\x92", // U+01B7
    "\xc6\xb9", // U+01B8
    nullptr,
    nullptr,
    nullptr,
    "\xc6\xbd", // U+01BC
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    "dz", // U+01C4
    "dz", // U+01C5
    "dz", // U+01C6
    "lj", // U+01C7
    "lj", // U+01C8
    "lj", // U+01C9
    "nj", // U+01CA
    "nj", // U+01CB
    "nj", // U+01CC
    "a",  // U+01CD
    "a",  // U+01CE
    "i",  // U+01CF
    "i",  // U+01D0
    "o",  // U+01D1
    "o",  // U+01D2
    "u",  // U+01D3
    "u",  // U+01D4
    "u",  // U+01D5
    "u",  // U+01D6
    "u",  // U+01D7
    "u",  // U+01D8
    "u",  // U+01D9
    "u",  // U+01DA
    "u",  // U+01DB
    "u",  // U+01DC
    nullptr,
    "a",        // U+01DE
    "a",        // U+01DF
    "a",        // U+01E0
    "a",        // U+01E1
    "\xc3\xa6", // U+01E2
    "\xc3\xa6", // U+01E3
    "g",        // U+01E4
    "g",        // U+01E5
    "g",        // U+01E6
    "g",        // U+01E7
    "k",        // U+01E8
    "k",        // U+01E9
    "o",        // U+01EA
    "o",        // U+01EB
    "o",        // U+01EC
    "o",        // U+01ED
    "\xca\x92", // U+01EE
    "\xca\x92", // U+01EF
    "j",        // U+01F0
    "dz",       // U+01F1
    "dz",       // U+01F2
    "dz",       // U+01F3
    "g",        // U+01F4
    "g",        // U+01F5
    "\xc6\x95", // U+01F6
    "\xc6\xbf", // U+01F7
    "n",        // U+01F8
    "n",        // U+01F9
    "a",        // U+01FA
    "a",        // U+01FB
    "\xc3\xa6", // U+01FC
    "\xc3\xa6", // U+01FD
    "\xc3\xb8", // U+01FE
    "\xc3\xb8", // U+01FF
    "a",        // U+0200
    "a",        // U+0201
    "a",        // U+0202
    "a",        // U+0203
    "e",        // U+0204
    "e",        // U+0205
    "e",        // U+0206
    "e",        // U+0207
    "i",        // U+0208
    "i",        // U+0209
    "i",        // U+020A
    "i",        // U+020B
    "o",        // U+020C
    "o",        // U+020D
    "o",        // U+020E
    "o",        // U+020F
    "r",        // U+0210
    "r",        // U+0211
    "r",        // U+0212
    "r",        // U+0213
    "u",        // U+0214
    "u",        // U+0215
    "u",        // U+0216
    "u",        // U+0217
    "s",        // U+0218
    "s",        // U+0219
    "t",        // U+021A
    "t",        // U+021B
    "\xc8\x9d", // U+021C
    nullptr,
    "h",        // U+021E
    "h",        // U+021F
    "\xc6\x9e", // U+0220
    nullptr,
    "\xc8\xa3", // U+0222
    nullptr,
    "\xc8\xa5", // U+0224
    nullptr,
    "a", // U+0226
    "a", // U+0227
    "e", // U+0228
    "e", // U+0229
    "o", // U+022A
    "o", // U+022B
    "o", // U+022C
    "o", // U+022D
    "o", // U+022E
    "o", // U+022F
    "o", // U+0230
    "o", // U+0231
    "y", // U+0232
    "y", // U+0233
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    "\xe2\xb1\xa5", // U+023A
    "c",            // U+023B
    "c",            // U+023C
    "\xc6\x9a",     // U+023D
    "\xe2\xb1\xa6", // U+023E
    nullptr,
    nullptr,
    "\xc9\x82", // U+0241
    nullptr,
    "\xc6\x80", // U+0243
    "u",        // U+0244
    "\xca\x8c", // U+0245
    "e",        // U+0246
    "e",        // U+0247
    "\xc9\x89", // U+0248
    nullptr,
    "\xc9\x8b", // U+024A
    nullptr,
    "r", // U+024C
    "r", // U+024D
    "y", // U+024E
    "y", // U+024F
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    "i", // U+0268
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    "u", // U+0289
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    "h",        // U+02B0
    "\xc9\xa6", // U+02B1
    "j",        // U+02B2
    "r",        // U+02B3
    "\xc9\xb9", // U+02B4
    "\xc9\xbb", // U+02B5
    "\xca\x81", // U+02B6
    "w",        // U+02B7
    "y",        // U+02B8
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    " ", // U+02D8
    " ", // U+02D9
    " ", // U+02DA
    " ", // U+02DB
    " ", // U+02DC
    " ", // U+02DD
    nullptr,
    nullptr,
    "\xc9\xa3", // U+02E0
    "l",        // U+02E1
    "s",        // U+02E2
    "x",        // U+02E3
    "\xca\x95", // U+02E4
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    "",         // U+0300
    "",         // U+0301
    "",         // U+0302
    "",         // U+0303
    "",         // U+0304
    "",         // U+0305
    "",         // U+0306
    "",         // U+0307
    "",         // U+0308
    "",         // U+0309
    "",         // U+030A
    "",         // U+030B
    "",         // U+030C
    "",         // U+030D
    "",         // U+030E
    "",         // U+030F
    "",         // U+0310
    "",         // U+0311
    "",         // U+0312
    "",         // U+0313
    "",         // U+0314
    "",         // U+0315
    "",         // U+0316
    "",         // U+0317
    "",         // U+0318
    "",         // U+0319
    "",         // U+031A
    "",         // U+031B
    "",         // U+031C
    "",         // U+031D
    "",         // U+031E
    "",         // U+031F
    "",         // U+0320
    "",         // U+0321
    "",         // U+0322
    "",         // U+0323
    "",         // U+0324
    "",         // U+0325
    "",         // U+0326
    "",         // U+0327
    "",         // U+0328
    "",         // U+0329
    "",         // U+032A
    "",         // U+032B
    "",         // U+032C
    "",         // U+032D
    "",         // U+032E
    "",         // U+032F
    "",         // U+0330
    "",         // U+0331
    "",         // U+0332
    "",         // U+0333
    "",         // U+0334
    "",         // U+0335
    "",         // U+0336
    "",         // U+0337
    "",         // U+0338
    "",         // U+0339
    "",         // U+033A
    "",         // U+033B
    "",         // U+033C
    "",         // U+033D
    "",         // U+033E
    "",         // U+033F
    "",         // U+0340
    "",         // U+0341
    "",         // U+0342
    "",         // U+0343
    "",         // U+0344
    "",         // U+0345
    "",         // U+0346
    "",         // U+0347
    "",         // U+0348
    "",         // U+0349
    "",         // U+034A
    "",         // U+034B
    "",         // U+034C
    "",         // U+034D
    "",         // U+034E
    "",         // U+034F
    "",         // U+0350
    "",         // U+0351
    "",         // U+0352
    "",         // U+0353
    "",         // U+0354
    "",         // U+0355
    "",         // U+0356
    "",         // U+0357
    "",         // U+0358
    "",         // U+0359
    "",         // U+035A
    "",         // U+035B
    "",         // U+035C
    "",         // U+035D
    "",         // U+035E
    "",         // U+035F
    "",         // U+0360
    "",         // U+0361
    "",         // U+0362
    "",         // U+0363
    "",         // U+0364
    "",         // U+0365
    "",         // U+0366
    "",         // U+0367
    "",         // U+0368
    "",         // U+0369
    "",         // U+036A
    "",         // U+036B
    "",         // U+036C
    "",         // U+036D
    "",         // U+036E
    "",         // U+036F
    "\xcd\xb1", // U+0370
    nullptr,
    "\xcd\xb3", // U+0372
    nullptr,
    "\xca\xb9", // U+0374
    nullptr,
    "\xcd\xb7", // U+0376
    nullptr,
    nullptr,
    nullptr,
    " ", // U+037A
    nullptr,
    nullptr,
    nullptr,
    ";",        // U+037E
    "\xcf\xb3", // U+037F
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    " ",        // U+0384
    " ",        // U+0385
    "\xce\xb1", // U+0386
    "\xc2\xb7", // U+0387
    "\xce\xb5", // U+0388
    "\xce\xb7", // U+0389
    "\xce\xb9", // U+038A
    nullptr,
    "\xce\xbf", // U+038C
    nullptr,
    "\xcf\x85", // U+038E
    "\xcf\x89", // U+038F
    "\xce\xb9", // U+0390
    "\xce\xb1", // U+0391
    "\xce\xb2", // U+0392
    "\xce\xb3", // U+0393
    "\xce\xb4", // U+0394
    "\xce\xb5", // U+0395
    "\xce\xb6", // U+0396
    "\xce\xb7", // U+0397
    "\xce\xb8", // U+0398
    "\xce\xb9", // U+0399
    "\xce\xba", // U+039A
    "\xce\xbb", // U+039B
    "\xce\xbc", // U+039C
    "\xce\xbd", // U+039D
    "\xce\xbe", // U+039E
    "\xce\xbf", // U+039F
    "\xcf\x80", // U+03A0
    "\xcf\x81", // U+03A1
    nullptr,
    "\xcf\x83", // U+03A3
    "\xcf\x84", // U+03A4
    "\xcf\x85", // U+03A5
    "\xcf\x86", // U+03A6
    "\xcf\x87", // U+03A7
    "\xcf\x88", // U+03A8
    "\xcf\x89", // U+03A9
    "\xce\xb9", // U+03AA
    "\xcf\x85", // U+03AB
    "\xce\xb1", // U+03AC
    "\xce\xb5", // U+03AD
    "\xce\xb7", // U+03AE
    "\xce\xb9", // U+03AF
    "\xcf\x85", // U+03B0
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    "\xcf\x83", // U+03C2
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    "\xce\xb9", // U+03CA
    "\xcf\x85", // U+03CB
    "\xce\xbf", // U+03CC
    "\xcf\x85", // U+03CD
    "\xcf\x89", // U+03CE
    "\xcf\x97", // U+03CF
    "\xce\xb2", // U+03D0
    "\xce\xb8", // U+03D1
    "\xcf\x85", // U+03D2
    "\xcf\x85", // U+03D3
    "\xcf\x85", // U+03D4
    "\xcf\x86", // U+03D5
    "\xcf\x80", // U+03D6
    nullptr,
    "\xcf\x99", // U+03D8
    nullptr,
    "\xcf\x9b", // U+03DA
    nullptr,
    "\xcf\x9d", // U+03DC
    nullptr,
    "\xcf\x9f", // U+03DE
    nullptr,
    "\xcf\xa1", // U+03E0
    nullptr,
    "\xcf\xa3", // U+03E2
    nullptr,
    "\xcf\xa5", // U+03E4
    nullptr,
    "\xcf\xa7", // U+03E6
    nullptr,
    "\xcf\xa9", // U+03E8
    nullptr,
    "\xcf\xab", // U+03EA
    nullptr,
    "\xcf\xad", // U+03EC
    nullptr,
    "\xcf\xaf", // U+03EE
    nullptr,
    "\xce\xba", // U+03F0
    "\xcf\x81", // U+03F1
    "\xcf\x83", // U+03F2
    nullptr,
    "\xce\xb8", // U+03F4
    "\xce\xb5", // U+03F5
    nullptr,
    "\xcf\xb8", // U+03F7
    nullptr,
    "\xcf\x83", // U+03F9
    "\xcf\xbb", // U+03FA
    nullptr,
    nullptr,
    "\xcd\xbb", // U+03FD
    "\xcd\xbc", // U+03FE
    "\xcd\xbd", // U+03FF
    "\xd0\xb5", // U+0400
    "\xd0\xb5", // U+0401
    "\xd1\x92", // U+0402
    "\xd0\xb3", // U+0403
    "\xd1\x94", // U+0404
    "\xd1\x95", // U+0405
    "\xd1\x96", // U+0406
    "\xd1\x96", // U+0407
    "\xd1\x98", // U+0408
    "\xd1\x99", // U+0409
    "\xd1\x9a", // U+040A
    "\xd1\x9b", // U+040B
    "\xd0\xba", // U+040C
    "\xd0\xb8", // U+040D
    "\xd1\x83", // U+040E
    "\xd1\x9f", // U+040F
    "\xd0\xb0", // U+0410
    "\xd0\xb1", // U+0411
    "\xd0\xb2", // U+0412
    "\xd0\xb3", // U+0413
    "\xd0\xb4", // U+0414
    "\xd0\xb5", // U+0415
    "\xd0\xb6", // U+0416
    "\xd0\xb7", // U+0417
    "\xd0\xb8", // U+0418
    "\xd0\xb8", // U+0419
    "\xd0\xba", // U+041A
    "\xd0\xbb", // U+041B
    "\xd0\xbc", // U+041C
    "\xd0\xbd", // U+041D
    "\xd0\xbe", // U+041E
    "\xd0\xbf", // U+041F
    "\xd1\x80", // U+0420
    "\xd1\x81", // U+0421
    "\xd1\x82", // U+0422
    "\xd1\x83", // U+0423
    "\xd1\x84", // U+0424
    "\xd1\x85", // U+0425
    "\xd1\x86", // U+0426
    "\xd1\x87", // U+0427
    "\xd1\x88", // U+0428
    "\xd1\x89", // U+0429
    "\xd1\x8a", // U+042A
    "\xd1\x8b", // U+042B
    "\xd1\x8c", // U+042C
    "\xd1\x8d", // U+042D
    "\xd1\x8e", // U+042E
    "\xd1\x8f", // U+042F
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    "\xd0\xb8", // U+0439
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    "\xd0\xb5", // U+0450
    "\xd0\xb5", // U+0451
    nullptr,
    "\xd0\xb3", // U+0453
    nullptr,
    nullptr,
    nullptr,
    "\xd1\x96", // U+0457
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    "\xd0\xba", // U+045C
    "\xd0\xb8", // U+045D
    "\xd1\x83", // U+045E
    nullptr,
    "\xd1\xa1", // U+0460
    nullptr,
    "\xd1\xa3", // U+0462
    nullptr,
    "\xd1\xa5", // U+0464
    nullptr,
    "\xd1\xa7", // U+0466
    nullptr,
    "\xd1\xa9", // U+0468
    nullptr,
    "\xd1\xab", // U+046A
    nullptr,
    "\xd1\xad", // U+046C
    nullptr,
    "\xd1\xaf", // U+046E
    nullptr,
    "\xd1\xb1", // U+0470
    nullptr,
    "\xd1\xb3", // U+0472
    nullptr,
    "\xd1\xb5", // U+0474
    nullptr,
    "\xd1\xb5", // U+0476
    "\xd1\xb5", // U+0477
    "\xd1\xb9", // U+0478
    nullptr,
    "\xd1\xbb", // U+047A
    nullptr,
    "\xd1\xbd", // U+047C
    nullptr,
    "\xd1\xbf", // U+047E
    nullptr,
    "\xd2\x81", // U+0480
    nullptr,
    nullptr,
    "", // U+0483
    "", // U+0484
    "", // U+0485
    "", // U+0486
    "", // U+0487
    nullptr,
    nullptr,
    "\xd2\x8b", // U+048A
    nullptr,
    "\xd2\x8d", // U+048C
    nullptr,
    "\xd2\x8f", // U+048E
    nullptr,
    "\xd2\x91", // U+0490
    nullptr,
    "\xd2\x93", // U+0492
    nullptr,
    "\xd2\x95", // U+0494
    nullptr,
    "\xd2\x97", // U+0496
    nullptr,
    "\xd2\x99", // U+0498
    nullptr,
    "\xd2\x9b", // U+049A
    nullptr,
    "\xd2\x9d", // U+049C
    nullptr,
    "\xd2\x9f", // U+049E
    nullptr,
    "\xd2\xa1", // U+04A0
    nullptr,
    "\xd2\xa3", // U+04A2
    nullptr,
    "\xd2\xa5", // U+04A4
    nullptr,
    "\xd2\xa7", // U+04A6
    nullptr,
    "\xd2\xa9", // U+04A8
    nullptr,
    "\xd2\xab", // U+04AA
    nullptr,
    "\xd2\xad", // U+04AC
    nullptr,
    "\xd2\xaf", // U+04AE
    nullptr,
    "\xd2\xb1", // U+04B0
    nullptr,
    "\xd2\xb3", // U+04B2
    nullptr,
    "\xd2\xb5", // U+04B4
    nullptr,
    "\xd2\xb7", // U+04B6
    nullptr,
    "\xd2\xb9", // U+04B8
    nullptr,
    "\xd2\xbb", // U+04BA
    nullptr,
    "\xd2\xbd", // U+04BC
    nullptr,
    "\xd2\xbf", // U+04BE
    nullptr,
    "\xd3\x8f", // U+04C0
    "\xd0\xb6", // U+04C1
    "\xd0\xb6", // U+04C2
    "\xd3\x84", // U+04C3
    nullptr,
    "\xd3\x86", // U+04C5
    nullptr,
    "\xd3\x88", // U+04C7
    nullptr,
    "\xd3\x8a", // U+04C9
    nullptr,
    "\xd3\x8c", // U+04CB
    nullptr,
    "\xd3\x8e", // U+04CD
    nullptr,
    nullptr,
    "\xd0\xb0", // U+04D0
    "\xd0\xb0", // U+04D1
    "\xd0\xb0", // U+04D2
    "\xd0\xb0", // U+04D3
    "\xd3\x95", // U+04D4
    nullptr,
    "\xd0\xb5", // U+04D6
    "\xd0\xb5", // U+04D7
    "\xd3\x99", // U+04D8
    nullptr,
    "\xd3\x99", // U+04DA
    "\xd3\x99", // U+04DB
    "\xd0\xb6", // U+04DC
    "\xd0\xb6", // U+04DD
    "\xd0\xb7", // U+04DE
    "\xd0\xb7", // U+04DF
    "\xd3\xa1", // U+04E0
    nullptr,
    "\xd0\xb8", // U+04E2
    "\xd0\xb8", // U+04E3
    "\xd0\xb8", // U+04E4
    "\xd0\xb8", // U+04E5
    "\xd0\xbe", // U+04E6
    "\xd0\xbe", // U+04E7
    "\xd3\xa9", // U+04E8
    nullptr,
    "\xd3\xa9", // U+04EA
    "\xd3\xa9", // U+04EB
    "\xd1\x8d", // U+04EC
    "\xd1\x8d", // U+04ED
    "\xd1\x83", // U+04EE
    "\xd1\x83", // U+04EF
    "\xd1\x83", // U+04F0
    "\xd1\x83", // U+04F1
    "\xd1\x83", // U+04F2
    "\xd1\x83", // U+04F3
    "\xd1\x87", // U+04F4
    "\xd1\x87", // U+04F5
    "\xd3\xb7", // U+04F6
    nullptr,
    "\xd1\x8b", // U+04F8
    "\xd1\x8b", // U+04F9
    "\xd3\xbb", // U+04FA
    nullptr,
    "\xd3\xbd", // U+04FC
    nullptr,
    "\xd3\xbf", // U+04FE
    nullptr,
};
constexpr char32_t kFoldEnd = kFoldFirst + sizeof(kFold) / sizeof(kFold[0]);

bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The code point of the UTF-8 sequence at `text[i]` and its length; length 0
// for a byte that does not begin a valid sequence.
std::size_t decode(std::string_view text, std::size_t i, char32_t& cp) {
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(text[i + k]); };
    const unsigned char c = b(0);
    const std::size_t left = text.size() - i;
    if (c >= 0xC2 && c <= 0xDF && left >= 2 && isContinuation(b(1))) {
        cp = (char32_t(c & 0x1F) << 6) | (b(1) & 0x3F);
        return 2;
    }
    if (c >= 0xE0 && c <= 0xEF && left >= 3 && isContinuation(b(1)) && isContinuation(b(2))) {
        cp = (char32_t(c & 0x0F) << 12) | (char32_t(b(1) & 0x3F) << 6) | (b(2) & 0x3F);
        if (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
        return 3;
    }
    if (c >= 0xF0 && c <= 0xF4 && left >= 4 && isContinuation(b(1)) && isContinuation(b(2)) &&
        isContinuation(b(3))) {
        cp = (char32_t(c & 0x07) << 18) | (char32_t(b(1) & 0x3F) << 12) | (char32_t(b(2) & 0x3F) << 6) |
             (b(3) & 0x3F);
        if (cp < 0x10000 || cp > 0x10FFFF) return 0;
        return 4;
    }
    return 0;
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// The separator between the parts of a search text; never in a query word.
constexpr char kPartEnd = '\x1F';

void appendFolded(std::string& out, std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (static_cast<unsigned char>(c) < 0x80) {
            out += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
            ++i;
            continue;
        }
        char32_t cp = 0;
        const std::size_t length = decode(text, i, cp);
        if (length == 0) {
            out += c;
            ++i;
            continue;
        }
        if (cp >= 0x300 && cp <= 0x36F) {
            // A combining accent of a decomposed letter ("e" + U+0301).
        } else if (cp >= kFoldFirst && cp < kFoldEnd && kFold[cp - kFoldFirst] != nullptr) {
            out += kFold[cp - kFoldFirst];
        } else if (cp == 0xA0) {
            out += ' ';
        } else {
            out.append(text.substr(i, length));
        }
        i += length;
    }
}

} // namespace

std::string foldForSearch(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    appendFolded(out, utf8);
    return out;
}

std::string searchTextOf(const LibraryRow& row) {
    // The folder as seen from the chosen folder's parent: "Games/Pinball"
    // for a set-up in <root>/Pinball when the root is ".../Games".
    std::string_view folder = row.folder;
    std::string_view root = row.root;
    if (const auto slash = root.find_last_of('/');
        slash != std::string_view::npos && slash + 1 < root.size() && folder.substr(0, root.size()) == root &&
        (folder.size() == root.size() || folder[root.size()] == '/'))
        folder.remove_prefix(slash + 1);
    else if (const auto last = folder.find_last_of('/'); last != std::string_view::npos)
        folder.remove_prefix(last + 1);

    std::string out;
    out.reserve(row.name.size() + row.diskA.size() + row.diskB.size() + folder.size() + 4);
    for (const std::string_view part :
         {std::string_view(row.name), std::string_view(row.diskA), std::string_view(row.diskB), folder}) {
        appendFolded(out, part);
        out += kPartEnd;
    }
    out.shrink_to_fit();
    return out;
}

SearchQuery::SearchQuery(std::string_view typed) {
    const std::string folded = foldForSearch(typed);
    std::size_t i = 0;
    while (i < folded.size()) {
        while (i < folded.size() && isSpace(folded[i]))
            ++i;
        std::size_t end = i;
        while (end < folded.size() && !isSpace(folded[end]))
            ++end;
        if (end > i) {
            std::string word = folded.substr(i, end - i);
            std::erase(word, kPartEnd);
            if (!word.empty() && std::find(words_.begin(), words_.end(), word) == words_.end())
                words_.push_back(std::move(word));
        }
        i = end;
    }
    // The longest word first: it is the likeliest to rule a row out.
    std::stable_sort(words_.begin(), words_.end(),
                     [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
}

bool SearchQuery::matches(std::string_view searchText) const {
    for (const std::string& word : words_)
        if (searchText.find(word) == std::string_view::npos) return false;
    return true;
}

} // namespace fw::library
