// Manifests and the bytes a save writes for them, shared by the Linux and the Windows
// suites: both builds must write the same file.
#pragma once

// Comments, members the editor does not know, Chinese text and a character beyond
// U+FFFF (a surrogate pair where wchar_t has 16 bits), in a layout of its own.
inline const char kStyledFormInput[] =
      "/* 皮肤 */\r\n"
      "{ \"version\": \"1.0\", \"name\": \"新皮肤\", // 名称\r\n"
      "  \"theme\": { \"colors\": { \"frame\": [77,139,217], \"ntp_text\": [0, 0, 0, 9] },\n"
      "    \"images\": { \"theme_frame\": \"框架 \\\\u4e2d.png\" },\n"
      "    \"x_unknown\": { \"list\": [ { \"a\": null }, 2 ], \"s\": \"tab\\there\",\n"
      "      \"long\": [ \"aaaaaaaaaaaaaaaaaaaa\", \"bbbbbbbbbbbbbbbbbbbb\", \"cccccccccccccccccccc\" ],\n"
      "      \"e\": \"😀\", \"b\": true, \"r\": 1.5 } },\n"
      "  \"zz\": [] }\n";

// What SaveDocument writes for it: the styled layout, the comments kept, the version
// marker added, every character as itself.
inline const char kStyledFormExpected[] =
      "\n"
      "/* 皮肤 */\n"
      "{\n"
      "   \"name\" : \"新皮肤\", // 名称\n"
      "   \"theme\" : {\n"
      "      \"colors\" : {\n"
      "         \"frame\" : [ 77, 139, 217 ],\n"
      "         \"ntp_text\" : [ 0, 0, 0, 9 ]\n"
      "      },\n"
      "      \"images\" : {\n"
      "         \"theme_frame\" : \"框架 \\\\u4e2d.png\"\n"
      "      },\n"
      "      \"nimbotheme\" : {\n"
      "         \"version\" : 1\n"
      "      },\n"
      "      \"x_unknown\" : {\n"
      "         \"b\" : true,\n"
      "         \"e\" : \"😀\",\n"
      "         \"list\" : [\n"
      "            {\n"
      "               \"a\" : null\n"
      "            },\n"
      "            2\n"
      "         ],\n"
      "         \"long\" : [\n"
      "            \"aaaaaaaaaaaaaaaaaaaa\",\n"
      "            \"bbbbbbbbbbbbbbbbbbbb\",\n"
      "            \"cccccccccccccccccccc\"\n"
      "         ],\n"
      "         \"r\" : 1.5,\n"
      "         \"s\" : \"tab\\there\"\n"
      "      }\n"
      "   },\n"
      "   \"version\" : \"1.0\",\n"
      "   \"zz\" : []\n"
      "}\n";
